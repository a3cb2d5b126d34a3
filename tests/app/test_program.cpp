// tests of program
