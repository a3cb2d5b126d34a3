// fenstergraf
