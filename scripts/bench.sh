#!/usr/bin/env bash
# Builds the optimised game with its benchmarks and runs each benchmark once,
# briefly, so every one keeps building and running. For real figures run a
# benchmark by hand on an idle machine, e.g.
#   build/release/bench/bench_stage_bench
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
status=0
for exe in build/release/bench/bench_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  echo "== $(basename "$exe")"
  if ! "$exe" --benchmark_min_time=0.01 2>&1 | tail -n +4; then
    echo "bench.sh: $(basename "$exe") failed" >&2
    status=1
  fi
done
exit $status
