#!/usr/bin/env bash
# Builds everything (installing the Debian packages it needs) and runs the whole
# test suite twice: in the normal build (build-test/), then in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and finally the
# bounded fuzz runs. Safe to run again; stops at the first failing stage.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh --test
jobs=$(nproc)

stage() { printf '\n=== %s\n' "$*"; }

stage "normal build (build-test)"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 600)

stage "sanitizer build (build-asan): AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_SANITIZE=ON \
  -DMP_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Every finding fails its test. Leak reports stay on; the suppressions file lists,
# each with its reason, the one-time allocations of system libraries that are
# still held at exit.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 900)

stage "fuzz runs"
scripts/fuzz.sh
