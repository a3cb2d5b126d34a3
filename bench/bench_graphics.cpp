// benchmarks: graphics
