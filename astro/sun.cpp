// sun
