// textgraf
