#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The arm64 package, built and tried on this amd64 machine (called by
# scripts/test.sh):
#   1. cross-builds it (scripts/make-deb.sh --arch arm64, which installs what it
#      needs) and checks it with lintian: no error, no warning, architecture arm64;
#   2. unpacks it and the amd64 package and runs both programs without a display
#      (offscreen), the arm64 one under qemu-aarch64 with the arm64 libraries of
#      the multiarch install (-L /):
#        --version      the same line;
#        --table        of every example parameter file, each field within 1e-9
#                       (tests/install/compare_tables.py); --fit of every example
#                       measurement file within 1e-6;
#        --track-image, --residual-image, --parallax-image   of every example
#                       parameter file as PNG: the same size, and the pixels that
#                       differ counted; at most MAX_PIXELS (default 150) a picture.
# The sample instants and the tick values are sums rounded to the x87 format's 64
# bits on arm64 too, so the tracks and nearly all ticks are amd64's. What may still
# differ is a tick whose place falls on half a pixel, drawn a pixel aside (one tick
# of the residual diagram: 6 to 10 pixels), or a tick on the very end of an axis
# whose end is itself computed (30 pixels; with its label about 100 to 130): the
# strict comparison there meets two values that round differently in 64 and 113
# significant bits. Without the rounding of the sums a track differs by up to 464
# pixels and a residual diagram by 166.
#
#   scripts/cross-arm64.sh [--amd64 DEB] [OUTDIR]
#
# DEB is the amd64 package to compare with (default: built by scripts/make-deb.sh
# into OUTDIR, default build-deb/). The pictures and tables stay in
# OUTDIR/arm64-run/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
amd64_deb="" out=""
while (($# > 0)); do
  case $1 in
  --amd64)
    amd64_deb=${2:?--amd64 needs the amd64 package}
    shift 2
    ;;
  *)
    out=$1
    shift
    ;;
  esac
done
out=${out:-$root/build-deb}
max_pixels=${MAX_PIXELS:-150}

fail() { echo "FAIL: $*" >&2; exit 1; }
started=$SECONDS
arm64_deb=$(scripts/make-deb.sh --arch arm64 "$out" | tail -n 1)
echo "built $arm64_deb in $((SECONDS - started)) s (with the install of what it needs)"
if [[ -z $amd64_deb ]]; then
  amd64_deb=$(scripts/make-deb.sh "$out" | tail -n 1)
fi
for tool in lintian qemu-aarch64 compare identify python3 readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --test installs it)"
done

[[ $(dpkg-deb -f "$arm64_deb" Architecture) == arm64 ]] ||
  fail "$arm64_deb is for $(dpkg-deb -f "$arm64_deb" Architecture), not arm64"
lintian --info --fail-on error,warning "$arm64_deb" || fail "lintian finds errors or warnings in $arm64_deb"
# The same dependencies as the amd64 package (their versions may differ: the
# symbols the two programs use are not the same).
depends() { dpkg-deb -f "$1" Depends | sed 's/ *([^)]*)//g'; }
[[ $(depends "$arm64_deb") == "$(depends "$amd64_deb")" ]] ||
  fail "the packages depend on different packages: arm64 $(depends "$arm64_deb"), amd64 $(depends "$amd64_deb")"

run=$out/arm64-run
rm -rf "$run"
mkdir -p "$run/amd64" "$run/arm64" "$run/xdg"
chmod 700 "$run/xdg"
dpkg-deb -x "$amd64_deb" "$run/amd64/root"
dpkg-deb -x "$arm64_deb" "$run/arm64/root"
readelf -h "$run/arm64/root/usr/bin/moonparallax" | grep -q 'Machine: *AArch64' ||
  fail "usr/bin/moonparallax of $arm64_deb is not an aarch64 program"

# Each program with the offscreen platform, whatever the caller's display.
program() {
  local arch=$1
  shift
  local exe=$run/$arch/root/usr/bin/moonparallax
  if [[ $arch == arm64 ]]; then
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$run/xdg" \
      qemu-aarch64 -L / "$exe" "$@"
  else
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$run/xdg" \
      "$exe" "$@"
  fi
}

started=$SECONDS
version=$(program arm64 --version)
[[ $version == "$(program amd64 --version)" ]] ||
  fail "arm64 --version says '$version', amd64 '$(program amd64 --version)'"
echo "arm64 --version: $version"

# The example parameter files: every examples/*.txt but the information text and
# the measurement files (those name a site: "Ort:", "Ort A:", "Site:").
examples=() measurements=()
for f in examples/*.txt; do
  [[ $(basename "$f") == moonparallax.txt ]] && continue
  if grep -qE '^(Ort|Site)( [A-Za-z0-9]+)?:' "$f"; then measurements+=("$f"); else examples+=("$f"); fi
done
((${#examples[@]} > 0)) || fail "no example parameter files in examples/"

faults=0
# The fit of every example measurement file: the same numbers within 1e-6 (the
# fit iterates on the platform's long double, and prints fewer digits).
for f in "${measurements[@]}"; do
  name=$(basename "$f" .txt)
  for arch in amd64 arm64; do
    program "$arch" --fit "$f" >"$run/$arch/$name.fit" || fail "$arch --fit $f failed"
  done
  python3 tests/install/compare_tables.py --tolerance 1e-6 "$run/amd64/$name.fit" \
    "$run/arm64/$name.fit" || faults=$((faults + 1))
done
for f in "${examples[@]}"; do
  name=$(basename "$f" .txt)
  for arch in amd64 arm64; do
    program "$arch" --table "$f" >"$run/$arch/$name.table" || fail "$arch --table $f failed"
  done
  python3 tests/install/compare_tables.py "$run/amd64/$name.table" "$run/arm64/$name.table" ||
    faults=$((faults + 1))
  for picture in track residual parallax; do
    for arch in amd64 arm64; do
      program "$arch" "--$picture-image" "$run/$arch/$name-$picture.png" "$f" ||
        fail "$arch --$picture-image of $f failed"
    done
    a=$run/amd64/$name-$picture.png b=$run/arm64/$name-$picture.png
    [[ $(identify -format '%wx%h' "$a") == "$(identify -format '%wx%h' "$b")" ]] ||
      fail "$name --$picture-image: arm64 $(identify -format '%wx%h' "$b"), amd64 $(identify -format '%wx%h' "$a")"
    # compare prints the count of differing pixels and exits with 1 when there
    # are any, 2 on an error.
    differing=$(compare -metric AE "$a" "$b" "$run/arm64/$name-$picture-diff.png" 2>&1) || [[ $? == 1 ]] ||
      fail "compare $a $b: $differing"
    printf '%-10s --%-15s %6s pixels differ from amd64\n' "$name" "$picture-image" "$differing"
    # (A count may come as 1.2e+06.)
    if awk -v d="$differing" -v m="$max_pixels" 'BEGIN { exit !(d + 0 > m + 0) }'; then
      echo "  more than $max_pixels: see $run/arm64/$name-$picture-diff.png" >&2
      faults=$((faults + 1))
    fi
  done
done
((faults == 0)) || fail "$faults of the arm64 program's tables or pictures differ from amd64's (in $run)"
echo "arm64: the package passes lintian; its program under qemu gives the amd64 tables within 1e-9" \
  "and its pictures (the runs: $((SECONDS - started)) s)"
