#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ZORBLY_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}"
