#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers (clang, with the
# fuzz targets), runs every test and then every fuzz target for a short while.
# (scripts/bench.sh builds the optimised game and runs each benchmark once.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
# Every parser's fuzz target for a short while; a finding fails the run.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
