// tests of textgraf
