// tests of parameter
