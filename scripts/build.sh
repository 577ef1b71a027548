#!/usr/bin/env bash
# Configures and builds into build/ (or $ZORBLY_BUILD_DIR): everything (the
# game, the tests, the benchmarks and the leaderboard server), or with
# `build.sh game` the game's program alone. A build folder the game alone
# was first configured in needs only the game's packages; one configured for
# everything keeps everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_BUILD_DIR:-$root/build}
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLY_WARNINGS_AS_ERRORS=ON)
targets=()
case ${1:-all} in
  all) options+=(-DZORBLY_TESTS=ON -DZORBLY_BENCH=ON -DZORBLY_SERVER=ON) ;;
  game)
    [ -f "$build/CMakeCache.txt" ] || options+=(-DZORBLY_TESTS=OFF -DZORBLY_BENCH=OFF -DZORBLY_SERVER=OFF)
    targets=(--target zorbly)
    ;;
  *) echo "usage: build.sh [all|game]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}" "${targets[@]}"
