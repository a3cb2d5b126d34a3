#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates the manual's pictures with the program's own image options, at the
# default size 1920x1080: docs/track-diagram.png and docs/residual-diagram.png
# from the example parameter file examples/params.txt, and docs/residual-loop.png
# from examples/loop.txt, the parallax diagrams docs/parallax-north.png from
# examples/loop.txt (50 N) and docs/parallax-south.png from examples/sydney.txt, and
# docs/worksheet-page.png, page 4 of the worksheet of examples/params.txt (its
# hourly table) rendered by pdftoppm at 100 dpi.
# Builds the program first (as scripts/run.sh does). Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build --target moonparallax -j"$(nproc)"
build/app/moonparallax --track-image docs/track-diagram.png \
  --residual-image docs/residual-diagram.png examples/params.txt
build/app/moonparallax --residual-image docs/residual-loop.png \
  --parallax-image docs/parallax-north.png examples/loop.txt
build/app/moonparallax --parallax-image docs/parallax-south.png examples/sydney.txt
sheet=$(mktemp -d)
trap 'rm -rf "$sheet"' EXIT
LANG=C build/app/moonparallax --worksheet "$sheet/worksheet.pdf" examples/params.txt
pdftoppm -f 4 -l 4 -r 100 -png -singlefile "$sheet/worksheet.pdf" docs/worksheet-page
echo "written: docs/track-diagram.png docs/residual-diagram.png docs/residual-loop.png" \
  "docs/parallax-north.png docs/parallax-south.png docs/worksheet-page.png"
