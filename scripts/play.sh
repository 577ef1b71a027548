#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" game
"$root/scripts/build.sh" game
build=${ZORBLY_BUILD_DIR:-$root/build}
if [ ! -x "$build/zorbly" ]; then
  echo "The build finished without the game program $build/zorbly; run scripts/build.sh and read its output." >&2
  exit 1
fi
exec "$build/zorbly" "$@"
