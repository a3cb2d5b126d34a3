#!/usr/bin/env bash
# Builds everything (installing the Debian packages it needs) and runs the whole
# test suite twice: in the normal build (build-test/), then in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and finally the
# bounded fuzz runs. Safe to run again; stops at the first failing stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)

stage() { printf '\n=== %s\n' "$*"; }

stage "normal build (build-test)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 300)

stage "sanitizer build (build-asan): AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_SANITIZE=ON \
  -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
source scripts/sanitizers/env.sh
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 300)

stage "fuzz runs"
scripts/fuzz.sh
