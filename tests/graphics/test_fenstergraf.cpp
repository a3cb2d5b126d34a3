// tests of fenstergraf
