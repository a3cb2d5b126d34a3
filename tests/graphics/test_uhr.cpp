// tests of uhr
