#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the application icon data/icons/moonparallax.svg into the PNG sizes of
# the freedesktop icon theme (data/icons/hicolor/NxN/apps/moonparallax.png).
# The PNGs are kept in the repository; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  dir="data/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" data/icons/moonparallax.svg -o "$dir/moonparallax.png"
done
echo "icons written to data/icons/hicolor"
