#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Drawing tests render
# offscreen, so no display is needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${ZORBLY_BUILD_DIR:-$root/build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ZORBLY_SOURCE_DIR="$root"
export ZORBLY_BUILD_DIR="$build"
cd "$build"
ctest --output-on-failure --parallel "${ZORBLY_JOBS:-$(nproc)}" --timeout 300
