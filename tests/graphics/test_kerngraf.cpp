// tests of kerngraf
