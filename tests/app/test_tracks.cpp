// tests of tracks
