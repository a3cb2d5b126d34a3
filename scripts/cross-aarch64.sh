#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles the astronomy library (astro/) with its unit tests for aarch64,
# where long double is IEEE binary128 and Mathe takes its plain <cmath> form, and
# runs them under qemu (called by scripts/test.sh). Stops with a non-zero exit
# status at the first failure.
#
#   1. Builds GoogleTest for aarch64 from the sources of Debian's libgtest-dev
#      (/usr/src/googletest) with Debian's aarch64-linux-gnu-g++, once per
#      build directory (again when those sources change).
#   2. Builds astro/ and tests/astro/test_mathe.cpp, test_series.cpp and
#      test_astrrout.cpp, statically linked, with MP_NO_ORACLES (there is no ERFA
#      or libnova for aarch64 here; the oracle comparisons run in the amd64
#      build) and runs them with qemu-aarch64.
#   3. Builds tests/astro/platform_positions.cpp twice, natively (the x87 form)
#      and for aarch64, prints the Moon's and the Sun's positions on instants from
#      the year -500 to 2400 with both, and fails when they differ by more than
#      1e-12 (radians; distances relative). The largest differences are printed.
#
#   scripts/cross-aarch64.sh                  build in build-aarch64/
#   scripts/cross-aarch64.sh DIR              build in DIR
# Needs the packages of scripts/install-deps.sh --test (g++-aarch64-linux-gnu,
# qemu-user, libgtest-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-aarch64}")
cross="aarch64-linux-gnu-g++"
qemu="qemu-aarch64"
gtest_src=/usr/src/googletest/googletest
for tool in "$cross" "$qemu" g++; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing: run scripts/install-deps.sh --test" >&2
    exit 1
  }
done
[[ -f $gtest_src/src/gtest-all.cc ]] || {
  echo "$gtest_src is missing: run scripts/install-deps.sh --test" >&2
  exit 1
}
mkdir -p "$build/obj" "$build/native" "$build/gtest" "$build/logs"
logs=$build/logs
max_jobs=${JOBS:-$(nproc)}

# The flags of the CMake build (RelWithDebInfo without the debug information, and
# astro's -fno-math-errno), for both compilers.
common=(-std=c++20 -O2 -DNDEBUG -fno-math-errno -Wall -Wextra -Wpedantic)

# Background jobs, at most max_jobs at once; finish waits for all of them and
# fails when any failed (its output is in the log named after it).
failed=0
spawn() {
  local name=$1
  shift
  while (($(jobs -rp | wc -l) >= max_jobs)); do wait -n || failed=1; done
  ("$@" >"$logs/$name.log" 2>&1 || {
    echo "--- $name failed:" >&2
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  }) &
}
finish() {
  while (($(jobs -rp | wc -l) > 0)); do wait -n || failed=1; done
  if ((failed)); then
    echo "aarch64 stage failed (logs: $logs)" >&2
    exit 1
  fi
}

# ---- Compile ------------------------------------------------------------------

# GoogleTest, only when missing or older than its sources.
gtest_flags=(-std=c++20 -O2 -DNDEBUG -pthread -I"$gtest_src/include" -I"$gtest_src")
for unit in gtest-all gtest_main; do
  if [[ ! -f $build/gtest/$unit.o || $gtest_src/src/$unit.cc -nt $build/gtest/$unit.o ]]; then
    spawn "$unit" "$cross" "${gtest_flags[@]}" -c "$gtest_src/src/$unit.cc" -o "$build/gtest/$unit.o"
  fi
done

astro_sources=(mathe astrrout sun moon)
for unit in "${astro_sources[@]}"; do
  spawn "astro-$unit" "$cross" "${common[@]}" -c "astro/$unit.cpp" -o "$build/obj/$unit.o"
  spawn "native-astro-$unit" g++ "${common[@]}" -c "astro/$unit.cpp" -o "$build/native/$unit.o"
done
tests=(test_mathe test_series test_astrrout)
for unit in "${tests[@]}"; do
  spawn "$unit" "$cross" "${common[@]}" -DMP_NO_ORACLES -Iastro -isystem "$gtest_src/include" \
    -c "tests/astro/$unit.cpp" -o "$build/obj/$unit.o"
done
spawn platform_positions "$cross" "${common[@]}" -Iastro -c tests/astro/platform_positions.cpp \
  -o "$build/obj/platform_positions.o"
spawn native-platform_positions g++ "${common[@]}" -Iastro -c tests/astro/platform_positions.cpp \
  -o "$build/native/platform_positions.o"
finish

# ---- Link -----------------------------------------------------------------------

astro_objects=()
native_objects=()
for unit in "${astro_sources[@]}"; do
  astro_objects+=("$build/obj/$unit.o")
  native_objects+=("$build/native/$unit.o")
done
for unit in "${tests[@]}"; do
  spawn "link-$unit" "$cross" -static -o "$build/$unit" "$build/obj/$unit.o" "${astro_objects[@]}" \
    "$build/gtest/gtest_main.o" "$build/gtest/gtest-all.o" -pthread
done
spawn link-platform_positions "$cross" -static -o "$build/platform_positions" \
  "$build/obj/platform_positions.o" "${astro_objects[@]}"
spawn link-native-platform_positions g++ -o "$build/native/platform_positions" \
  "$build/native/platform_positions.o" "${native_objects[@]}"
finish

# ---- Run --------------------------------------------------------------------------

for unit in "${tests[@]}"; do
  spawn "run-$unit" "$qemu" "$build/$unit"
done
spawn run-positions-aarch64 sh -c "'$qemu' '$build/platform_positions' print >'$build/positions-aarch64.txt'"
spawn run-positions-amd64 sh -c "'$build/native/platform_positions' print >'$build/positions-amd64.txt'"
finish

for unit in "${tests[@]}"; do
  # GoogleTest's closing lines: "[  PASSED  ] N tests." (and no "FAILED").
  printf '%-14s (aarch64, qemu) %s\n' "$unit" "$(grep -E '^\[  PASSED  \]' "$logs/run-$unit.log")"
done
# The comparison means something only between the two forms of Mathe.
grep -q '^# long double: 113 significant bits; Mathe form: plain$' "$build/positions-aarch64.txt" || {
  echo "the aarch64 positions do not come from binary128 and the plain form:" >&2
  head -n 1 "$build/positions-aarch64.txt" >&2
  exit 1
}
grep -q '^# long double: 64 significant bits; Mathe form: x87$' "$build/positions-amd64.txt" || {
  echo "the native positions do not come from the x87 form:" >&2
  head -n 1 "$build/positions-amd64.txt" >&2
  exit 1
}
"$build/native/platform_positions" compare "$build/positions-amd64.txt" \
  "$build/positions-aarch64.txt"
echo "aarch64: astro unit tests passed under qemu; positions agree with amd64 within 1e-12"
