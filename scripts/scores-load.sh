#!/usr/bin/env bash
# Loads a local leaderboard server with wrk (Debian's package) and prints
# what it sustains, first against one Redis, then against a Redis Cluster of
# three masters, each started here on loopback in a scratch directory:
#   reads      board reads from 50 kept-alive clients
#   posts      verified posts from 50 clients (every post is played again)
#   mixed      board reads from 50 clients while 50 more post
# and, beside each figure, the goal it is held to.
#
#   ZORBLY_LOAD_SECONDS  how long each run lasts (default 15)
#   ZORBLY_LOAD_WORKERS  verifier processes (default: the cores)
#   ZORBLY_LOAD_LANE     posts a second one verifier sustains, for the posts goal
#                        (default: measured first, with one verifier, on the same game)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_BUILD_DIR:-$root/build}
seconds=${ZORBLY_LOAD_SECONDS:-15}
cores=$(nproc)
workers=${ZORBLY_LOAD_WORKERS:-$cores}
lane=${ZORBLY_LOAD_LANE:-}
for tool in wrk redis-server redis-cli curl; do
  command -v "$tool" >/dev/null || { echo "scores-load: $tool is missing (apt-get install wrk redis-server redis-tools curl)" >&2; exit 1; }
done
"$root/scripts/build.sh"

scratch=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop EXIT INT TERM

free_port() { # a loopback port nothing listens on
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
wait_for() { for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done; echo "scores-load: $* never answered" >&2; return 1; }

start_redis() { # DIR PORT [extra options]
  local dir=$1 port=$2
  shift 2
  mkdir -p "$dir"
  redis-server --port "$port" --bind 127.0.0.1 --dir "$dir" --save "" --appendonly no --loglevel warning "$@" \
    >"$dir/log" 2>&1 &
  pids+=($!)
  wait_for redis-cli -p "$port" ping
}

# One game the autopilot plays, and its board and length.
"$build/zorbly" --headless --autoplay --games 1 --seed 7 --data-dir "$scratch/game" >/dev/null
replay=$(ls "$scratch"/game/*.zrp | head -n 1)
described=$("$build/zorbly" --headless --replay "$replay" 2>/dev/null | head -n 1)
board=$(sed -E 's/.* area=([A-Za-z]+) difficulty=([A-Za-z]+) .*/\1.\2/' <<<"$described")
length=$(sed -E 's/.* length=([0-9]+) .*/\1/' <<<"$described")

cat >"$scratch/post.lua" <<'LUA'
local file = assert(io.open(os.getenv("ZORBLY_LOAD_REPLAY"), "rb"))
wrk.method = "POST"
wrk.body = file:read("*a")
file:close()
wrk.path = os.getenv("ZORBLY_LOAD_PATH")
wrk.headers["Content-Type"] = "application/octet-stream"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("ZORBLY_LOAD_TOKEN")
LUA

# "Requests/sec" and the 99th percentile of a wrk report, as "RATE P99".
figures() {
  local rate p99
  rate=$(awk '/^Requests\/sec:/ {print $2}' "$1")
  p99=$(awk '$1 == "99%" {print $2}' "$1")
  echo "$rate $p99"
}
ms() { # a wrk latency ("812.00us", "14.20ms", "1.02s") in milliseconds
  awk -v t="$1" 'BEGIN { v = t + 0; if (t ~ /us$/) v /= 1000; else if (t ~ /ms$/) v += 0; else if (t ~ /s$/) v *= 1000; printf "%.2f", v }'
}
check() { # WHAT VALUE OP GOAL
  if awk -v v="$2" -v g="$4" -v op="$3" 'BEGIN { exit !((op == ">=") ? v >= g : v < g) }'; then echo "met"; else echo "NOT met"; fi
}

run_store() { # NAME VERIFIERS SEEDS...; NAME "lane" only measures posts and sets the lane
  local name=$1 verifiers=$2
  shift 2
  local port redis_args=()
  port=$(free_port)
  for seed in "$@"; do redis_args+=(--redis "$seed"); done
  "$build/zorbly-scores" --listen "127.0.0.1:$port" "${redis_args[@]}" --workers "$verifiers" --threads 256 \
    --connections-per-address 10000 --posts-per-minute 1000000 --address-posts-per-minute 1000000 \
    --sign-ups-per-minute 100000 --verify-queue 100000 >"$scratch/$name-server.log" 2>&1 &
  pids+=($!)
  local url="http://127.0.0.1:$port"
  wait_for curl -sf "$url/v1/health" || { cat "$scratch/$name-server.log" >&2; exit 1; }
  local owner thief
  owner=$(curl -sf -X POST -H 'Content-Type: application/json' -d '{"name":"Owner"}' "$url/v1/players" | sed -E 's/.*"token":"([0-9a-f]+)".*/\1/')
  thief=$(curl -sf -X POST -H 'Content-Type: application/json' -d '{"name":"Load"}' "$url/v1/players" | sed -E 's/.*"token":"([0-9a-f]+)".*/\1/')
  local path="/v1/boards/$board/scores?length=$length"
  # The game is the owner's (or an earlier run's); every post of it by another player is played again and refused.
  curl -sf -X POST -H "Authorization: Bearer $owner" -H 'Content-Type: application/octet-stream' \
    --data-binary "@$replay" "$url$path" >/dev/null || true
  export ZORBLY_LOAD_REPLAY=$replay ZORBLY_LOAD_PATH=$path ZORBLY_LOAD_TOKEN=$thief

  if [ "$name" = lane ]; then
    wrk -t2 -c4 -d"${seconds}s" --latency -s "$scratch/post.lua" "$url" >"$scratch/lane"
    read -r lane _ < <(figures "$scratch/lane")
    echo "== one lane: one verifier, 4 clients: $lane verified posts/s"
    return
  fi
  wrk -t4 -c50 -d"${seconds}s" --latency "$url/v1/boards/$board" >"$scratch/reads"
  wrk -t4 -c50 -d"${seconds}s" --latency -s "$scratch/post.lua" "$url" >"$scratch/posts"
  wrk -t4 -c50 -d"$((seconds + 4))s" -s "$scratch/post.lua" "$url" >/dev/null &
  local load=$!
  sleep 2
  wrk -t4 -c50 -d"${seconds}s" --latency "$url/v1/boards/$board" >"$scratch/mixed"
  wait "$load"

  read -r reads reads_p99 < <(figures "$scratch/reads")
  read -r posts posts_p99 < <(figures "$scratch/posts")
  read -r mixed mixed_p99 < <(figures "$scratch/mixed")
  local posts_goal
  posts_goal=$(awk -v c="$cores" -v l="$lane" 'BEGIN { printf "%.0f", 0.8 * c * l }')
  echo "== $name ($cores cores, $verifiers verifiers, $seconds s a run, board $board, length $length)"
  printf '  reads  %10s /s  p99 %8s ms   goal >= 15000 /s: %s; p99 < 15 ms: %s\n' "$reads" "$(ms "$reads_p99")" \
    "$(check reads "$reads" ">=" 15000)" "$(check p99 "$(ms "$reads_p99")" "<" 15)"
  printf '  posts  %10s /s  p99 %8s ms   goal >= %s /s (0.8 x %s cores x %s): %s\n' "$posts" "$(ms "$posts_p99")" \
    "$posts_goal" "$cores" "$lane" "$(check posts "$posts" ">=" "$posts_goal")"
  printf '  mixed  %10s /s  p99 %8s ms   goal p99 < 20 ms while 50 clients post: %s\n' "$mixed" "$(ms "$mixed_p99")" \
    "$(check p99 "$(ms "$mixed_p99")" "<" 20)"
  grep -c " post 422 " "$scratch/$name-server.log" | sed 's/^/  posts played and refused as taken: /'
}

single=$(free_port)
start_redis "$scratch/redis" "$single"
[ -n "$lane" ] || run_store lane 1 "127.0.0.1:$single"
run_store redis "$workers" "127.0.0.1:$single"

nodes=()
for i in 1 2 3; do
  port=$(free_port)
  start_redis "$scratch/cluster-$i" "$port" --cluster-enabled yes --cluster-config-file "$scratch/cluster-$i/nodes.conf"
  nodes+=("127.0.0.1:$port")
done
redis-cli --cluster create "${nodes[@]}" --cluster-replicas 0 --cluster-yes >"$scratch/cluster.log" 2>&1
wait_for sh -c "redis-cli -p ${nodes[0]##*:} cluster info | grep -q cluster_state:ok"
run_store redis-cluster "$workers" "${nodes[@]}"
