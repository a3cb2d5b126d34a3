// tests of diagrams
