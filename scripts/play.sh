#!/usr/bin/env bash
# Installs what is missing, builds the game, generates its data tree and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what playing needs: the game and its data tree (the tests and
# benchmarks are built by scripts/test.sh).
cmake --build --preset release --target gorumtalvi gamedata
cd build/release/gamedata
exec ../gorumtalvi "$@"
