#!/usr/bin/env bash
# Bounded fuzz runs of the libFuzzer targets in fuzz/ (called by scripts/test.sh).
#
# Builds the targets with clang in fuzz-build/ (-DMP_FUZZ=ON: the libraries with
# -fsanitize=fuzzer-no-link,address,undefined, the targets with
# -fsanitize=fuzzer,address,undefined) and runs each for FUZZ_SECONDS seconds
# (default 30), starting from its seed corpus fuzz/corpus/<target>/. New inputs are
# kept in fuzz-build/corpus/<target>/ (the seeds in the repository stay as they
# are), findings in fuzz-build/findings/ as crash-*, timeout-*, leak-*, oom-*.
# Exits non-zero when any target finds a crash, a sanitizer report, a failed
# check, a leak, a timeout or an out-of-memory input.
#
#   scripts/fuzz.sh                          all targets, 30 s each
#   FUZZ_SECONDS=600 scripts/fuzz.sh         the longer run, 10 minutes each
#   FUZZ_TARGETS=fuzz_text_lines scripts/fuzz.sh   only the named targets
#   scripts/fuzz.sh --reproduce fuzz-build/findings/crash-...   rerun one finding
#     (the target is taken from the finding's file name)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/fuzz-build
seconds=${FUZZ_SECONDS:-30}
all_targets=(fuzz_text_to_number fuzz_parameter_file fuzz_text_lines fuzz_key_events
             fuzz_measurement_file)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"

# Longest input per target: the text readers get room for very long lines.
max_len() {
  case "$1" in
    fuzz_text_lines) echo 262144 ;;
    fuzz_parameter_file | fuzz_measurement_file) echo 8192 ;;
    *) echo 4096 ;;
  esac
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMP_FUZZ=ON -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "building the fuzz targets failed (log: $build/build.log)" >&2
  exit 1
fi

# Sanitizer findings end the run with a report (libFuzzer then saves the input).
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
# The runtime directory Qt wants lives in the build tree, so that no run (also
# --reproduce, which ends in exec, and a failing one) leaves it in /tmp.
export XDG_RUNTIME_DIR=$build/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if [[ "${1:-}" == "--reproduce" ]]; then
  finding=$2
  for t in "${all_targets[@]}"; do
    if [[ "$(basename "$finding")" == "$t"-* ]]; then
      exec "$build/fuzz/$t" -max_len="$(max_len "$t")" "$finding"
    fi
  done
  echo "no target matches $finding" >&2
  exit 2
fi

mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  log=$build/findings/$t.log
  printf '\n--- %s: %s s\n' "$t" "$seconds"
  # -timeout: an input that takes longer than 10 s is a hang, saved as timeout-*.
  if "$build/fuzz/$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=10 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
      "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
      "$log" | sed 's/^/  /' || true
  else
    status=$?
    echo "  FAILED (status $status); last lines of $log:"
    tail -n 40 "$log" | sed 's/^/  | /'
    failed+=("$t")
  fi
done

if ((${#failed[@]})); then
  echo
  echo "fuzz targets with findings: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo
echo "all fuzz targets ran ${seconds} s each without a finding"
