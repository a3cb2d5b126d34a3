#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds moonparallax (installing the Debian packages it needs) and starts it in
# the current directory; arguments are passed on to the program (for example a
# parameter file, or --help). Screenshots go to the current directory, and the
# information text moonparallax.txt is read from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF \
  -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" --target moonparallax -j"$(nproc)"
exec "$root/build/app/moonparallax" "$@"
