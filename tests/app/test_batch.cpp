// tests of batch
