#!/usr/bin/env bash
# Installs what is missing, builds the game, generates its data tree and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd build/release/gamedata
exec ../gorumtalvi "$@"
