// benchmarks: astro
