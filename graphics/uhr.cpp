// uhr
