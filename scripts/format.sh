#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Formats the C++ sources (app/ astro/ core/ graphics/ tests/ bench/ fuzz/) with the
# repository's .clang-format. With --check it changes nothing, lists the files
# that differ from that format and exits 1 if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) ||
  { echo "clang-format missing: apt-get install clang-format" >&2; exit 1; }
mapfile -t files < <(find app astro core graphics tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
if [[ "${1:-}" == "--check" ]]; then
  off=0
  for f in "${files[@]}"; do
    if ! "$format" --style=file "$f" | cmp -s - "$f"; then echo "$f"; off=$((off + 1)); fi
  done
  echo "$off of ${#files[@]} files differ from .clang-format"
  [[ $off -eq 0 ]]
else
  "$format" --style=file -i "${files[@]}"
fi
