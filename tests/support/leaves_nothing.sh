#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a test executable the way ctest does when the environment names no
# runtime directory, with a temporary directory of its own, once listing its
# tests and once running one of them, and fails when anything is left in that
# directory afterwards.
# Usage: leaves_nothing.sh TEST_EXECUTABLE GTEST_FILTER
set -euo pipefail
exe=$1
filter=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset XDG_RUNTIME_DIR
TMPDIR=$tmp "$exe" --gtest_list_tests >/dev/null
TMPDIR=$tmp "$exe" --gtest_filter="$filter" >/dev/null
left=$(ls -A "$tmp")
if [[ -n $left ]]; then
  echo "FAIL: $(basename "$exe") left in its temporary directory: $left" >&2
  exit 1
fi
echo "PASS: $(basename "$exe") left nothing in its temporary directory"
