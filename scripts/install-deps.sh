#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its data generator and its tests need.
# Runs apt-get only when something is missing, so a second run costs nothing.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libx11-dev libpixman-1-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libogg-dev libvorbis-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk
  liblnk-dev libcairo2-dev libpango1.0-dev libicu-dev espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
)
# One question to dpkg for the whole list: each package's name and status, a
# line each (a package dpkg has never heard of prints nothing and counts as missing).
declare -A installed=()
while IFS=' ' read -r name status; do
  [ "$status" = "installed" ] && installed["${name%%:*}"]=1
done < <(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "${pkgs[@]}" 2>/dev/null || true)
missing=()
for p in "${pkgs[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
