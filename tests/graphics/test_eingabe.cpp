// tests of eingabe
