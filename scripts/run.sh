#!/usr/bin/env bash
# Builds moonparallax (installing what it needs) and starts it; arguments are
# passed on to the program (for example a parameter file).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build --target moonparallax -j"$(nproc)"
exec build/app/moonparallax "$@"
