#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Drawing tests render
# offscreen, so no display is needed. The tests run with an empty home and
# an empty temporary folder of their own, and fail when anything is left in
# either: every test writes only into its own scratch folder and removes it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" all
"$root/scripts/build.sh"
build=${ZORBLY_BUILD_DIR:-$root/build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ZORBLY_SOURCE_DIR="$root"
export ZORBLY_BUILD_DIR="$build"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zorbly-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/tmp"
cd "$build"
status=0
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$scratch/home" TMPDIR="$scratch/tmp" \
  ctest --output-on-failure --parallel "${ZORBLY_JOBS:-$(nproc)}" --timeout 300 || status=$?
left=$(cd "$scratch" && find home tmp -mindepth 1 -maxdepth 4)
if [ -n "$left" ]; then
  echo "The tests left these in the home and temporary folders they were given:" >&2
  echo "$left" >&2
  status=1
fi
exit "$status"
