# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sanitizer run-time options for the sanitizer build (-DMP_SANITIZE=ON).
# scripts/test.sh sources this; to run tests of build-asan/ by hand:
#   source scripts/sanitizers/env.sh && (cd build-asan && ctest)
#
# Every finding fails its test (halt_on_error). Leak reports stay on; lsan.supp
# beside this file lists, each with its reason, the one-time allocations of
# system libraries that are still held at exit. strict_string_checks is left off:
# libxkbcommon-x11 reads X atom names, which are not NUL-terminated, with a bounded
# strndup, which that option reports as an overflow although the read stays
# inside the buffer.
_mp_sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$_mp_sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
unset _mp_sanitizers
