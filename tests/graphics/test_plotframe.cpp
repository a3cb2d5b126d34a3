// tests of plotframe
