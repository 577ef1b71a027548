#!/usr/bin/env bash
# Starts a leaderboard server for local play: its own Redis on loopback, with
# its data in a directory of its own, and zorbly-scores in front of it. Both
# stop when this script is stopped (Ctrl+C).
#
#   ZORBLY_SCORES_PORT  where the server listens (default 8780)
#   ZORBLY_REDIS_PORT   where its Redis listens (default 6390)
#   ZORBLY_SCORES_DATA  where Redis keeps its data (default ~/.local/share/zorbly-scores)
#
# Point a game at it with a file "server.json" in the game's data directory:
#   {"url": "http://127.0.0.1:8780", "name": "Ann"}
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" all
"$root/scripts/build.sh"
build=${ZORBLY_BUILD_DIR:-$root/build}
scores_port=${ZORBLY_SCORES_PORT:-8780}
redis_port=${ZORBLY_REDIS_PORT:-6390}
data=${ZORBLY_SCORES_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zorbly-scores}
mkdir -p "$data"

redis-server --port "$redis_port" --bind 127.0.0.1 --protected-mode yes --dir "$data" \
  --appendonly yes --save "" --loglevel warning &
redis_pid=$!
server_pid=""
stop() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  kill "$redis_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT INT TERM
for _ in $(seq 50); do
  redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break
  sleep 0.1
done

"$build/zorbly-scores" --listen "127.0.0.1:$scores_port" --redis "127.0.0.1:$redis_port" &
server_pid=$!
wait "$server_pid"
