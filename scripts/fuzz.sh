#!/usr/bin/env bash
# Runs every fuzz target of a FUZZ=ON build for SECONDS each (default 20),
# several at once (FUZZ_JOBS, default: the number of cores). Each target starts
# from its seed corpus and keeps what it learns in build/<preset>/fuzz/corpus;
# a crash, leak, timeout or memory blow-up is written to build/<preset>/fuzz/findings
# and makes the script fail.
#
#   scripts/fuzz.sh [SECONDS]            FUZZ_BUILD=build/ci by default
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build="$(realpath "${FUZZ_BUILD:-build/ci}")"  # absolute: some targets change their working folder
jobs="${FUZZ_JOBS:-$(nproc)}"
bindir="$build/tests/fuzz"
work="$build/fuzz"

shopt -s nullglob
targets=()
for exe in "$bindir"/fuzz_*; do
  [ -x "$exe" ] && [ -f "$exe" ] && targets+=("$(basename "$exe")")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets in $bindir (configure with -DFUZZ=ON and build first)" >&2
  exit 1
fi
mkdir -p "$work/findings" "$work/logs"

run_one() {
  local name="$1" target="${1#fuzz_}"
  local corpus="$work/corpus/$target" seeds="$bindir/seeds/$target"
  mkdir -p "$corpus" "$seeds"
  # -rss_limit_mb also caps a single allocation: a parser that believes a size
  # field and asks for gigabytes is a finding.
  "$bindir/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$target-" "$corpus" "$seeds" >"$work/logs/$target.log" 2>&1
  local rc=$?
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/logs/$target.log" | grep -o '[0-9]*$' | tail -1)
  if [ $rc -eq 0 ]; then
    printf '%-14s ok       %12s executions in %ss\n' "$target" "${execs:-?}" "$seconds"
  else
    printf '%-14s FAILED   (exit %d), see %s\n' "$target" "$rc" "$work/logs/$target.log"
    grep -m 20 -E 'ERROR|SUMMARY|==[0-9]+==|Test unit written' "$work/logs/$target.log" | sed 's/^/    /'
  fi
  return $rc
}
export -f run_one
export bindir work seconds

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
rc=$?
if [ $rc -ne 0 ]; then
  echo "fuzz.sh: a fuzz target found a fault (inputs in $work/findings)" >&2
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets ran ${seconds}s each without a finding"
