#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds everything (installing the Debian packages it needs) and runs the whole
# test suite twice: in the normal build (build-test/), then the Debian package
# (scripts/make-deb.sh into build-deb/, checked by lintian and the install checks),
# then in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then the bounded fuzz runs and finally the arm64 package
# (cross-built, checked by lintian, its program run under qemu and compared with
# the amd64 package's) with the astronomy library's unit tests on aarch64. The
# licence check (reuse lint) runs first. Safe to run again; stops at the first
# failing stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)

stage() { printf '\n=== %s\n' "$*"; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

stage "format check (clang-format)"
scripts/format.sh --check >/dev/null || { scripts/format.sh --check; exit 1; }

stage "licence check (reuse lint)"
# Every file carries its copyright and licence (a header, or .reuse/dep5).
reuse lint >"$logs/reuse.log" 2>&1 || { cat "$logs/reuse.log"; exit 1; }
tail -n 2 "$logs/reuse.log"

stage "normal build (build-test)"
# ON, not AUTO: here a missing package is an error, not a silently smaller suite.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_BUILD_TESTS=ON \
  -DMP_ORACLE_TESTS=ON -DMP_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 300) | tee "$logs/normal.log"

stage "Debian package (build-deb): scripts/make-deb.sh, lintian, the install checks"
deb=$(scripts/make-deb.sh build-deb | tail -n 1)
bash tests/install/check_deb.sh . "$deb"

stage "sanitizer build (build-asan): AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_SANITIZE=ON \
  -DMP_BUILD_TESTS=ON -DMP_ORACLE_TESTS=ON -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
source scripts/sanitizers/env.sh
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 300) | tee "$logs/asan.log"

stage "fuzz runs"
scripts/fuzz.sh

stage "arm64: the package cross-built and run under qemu; astro/ on aarch64 (binary128 long double)"
arm64_started=$SECONDS
scripts/cross-arm64.sh --amd64 "$deb" build-deb
scripts/cross-aarch64.sh
echo "arm64 stage: $((SECONDS - arm64_started)) s"

# One closing line over both test runs (each stage above stops the script on a
# failure, so reaching this line means every test passed or skipped itself).
# ctest counts a skipped test among the passed ones and lists it as "(Skipped)".
total=0 skipped=0
for log in "$logs/normal.log" "$logs/asan.log"; do
  n=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  s=$(grep -c '^[[:space:]]*[0-9]* - .* (Skipped)$' "$log" || true)
  total=$((total + ${n:-0}))
  skipped=$((skipped + ${s:-0}))
done
echo
echo "tests: $((total - skipped)) passed, 0 failed, $skipped skipped"
