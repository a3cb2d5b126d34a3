#!/usr/bin/env bash
# Regenerates the manual's pictures docs/track-diagram.png and
# docs/residual-diagram.png with the program's own image option, from the
# example parameter file examples/params.txt at the default size 1920x1080.
# Builds the program first (as scripts/run.sh does). Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build --target moonparallax -j"$(nproc)"
build/app/moonparallax --track-image docs/track-diagram.png \
  --residual-image docs/residual-diagram.png examples/params.txt
echo "written: docs/track-diagram.png docs/residual-diagram.png"
