// kerngraf
