#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers (clang, with the
# fuzz targets), runs every test and then every fuzz target for a short while;
# then builds the optimised game, plays its long replays and runs each benchmark once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
# Every parser's fuzz target for a short while; a finding fails the run.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
# The optimised build: the whole-game replays and every benchmark once.
cmake --preset replay >/dev/null
cmake --build --preset replay
ctest --preset replay
