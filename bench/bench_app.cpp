// benchmarks: app
