#!/usr/bin/env bash
# Times the launch in a real window. Starts a virtual X server of its own,
# launches each program given (default: the build's zorbly) with
# --startup-report, RUNS times each, in turn (A B A B ...), and prints the
# median of every step of the report per program, plus "launch to the first
# picture" (the first frame with something drawn in it: the loading window's
# pictures; the first frame shown before it is still blank): from the moment
# this script starts the program, so the time the system takes to load it
# counts too. One run of each program comes first
# and is not counted.
#
#   scripts/startup-bench.sh [-n RUNS] [--no-shader-cache] [--play] [PROGRAM ...]
#
# --no-shader-cache runs as on a player's first start, with Mesa's shader
# cache off (MESA_SHADER_CACHE_DISABLE=true); by default the cache is as the
# user's (warm after the first run). --play goes on to the first frame of
# play. Sound goes to SDL's dummy driver. Needs Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=10
cache=false
play=()
programs=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --no-shader-cache) cache=true; shift ;;
    --play) play=(--play); shift ;;
    -*) echo "startup-bench: unknown option $1" >&2; exit 2 ;;
    *) programs+=("$1"); shift ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=("${ZORBLY_BUILD_DIR:-$root/build}/zorbly")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "startup-bench: $program is not a program" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup-bench: needs Xvfb (apt-get install xvfb)" >&2; exit 2; }

scratch=$(mktemp -d)
display=
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
for n in $(seq 140 199); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "startup-bench: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# One launch: appends "step<TAB>ms" lines for program number $1 to its file.
launch() {
  local index=$1 program=${programs[$1]} started report
  mkdir -p "$scratch/data$index"
  started=$EPOCHREALTIME
  report=$(DISPLAY=$display SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=$cache \
    "$program" --window 540x960 --data-dir "$scratch/data$index" --startup-report "${play[@]}" 2>/dev/null)
  awk -v started="$started" -F'\t' '
    /^startup: the program started at / { split($0, w, " at "); loaded = (w[2] + 0 - started) * 1000
                                          printf "program loaded\t%.1f\n", loaded; next }
    /^startup: / { line = substr($0, 10); at = index(line, " at "); step = substr(line, 1, at - 1)
                   rest = substr(line, at + 4); ms = rest + 0; printf "%s\t%.1f\n", step, ms
                   if (step == "the loading window's pictures shown") printf "launch to the first picture\t%.1f\n", loaded + ms
                   longest = index(rest, "longest frame before it ")
                   if (longest) printf "  longest frame before: %s\t%.1f\n", step, substr(rest, longest + 24) + 0 }
  ' <<<"$report" >>"$scratch/steps$index"
}

for index in "${!programs[@]}"; do launch "$index"; : >"$scratch/steps$index"; done
for _ in $(seq "$runs"); do
  for index in "${!programs[@]}"; do launch "$index"; done
done

state="as the user's"
[ "$cache" = true ] && state=off
echo "$runs runs each, shader cache $state, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for index in "${!programs[@]}"; do
  echo "${programs[$index]}: median (min - max) ms"
  awk -F'\t' '
    { if (!($1 in seen)) { seen[$1] = 1; order[++steps] = $1 } values[$1] = values[$1] " " $2 }
    END {
      for (s = 1; s <= steps; ++s) {
        n = split(values[order[s]], v, " ")
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "  %-48s %8.1f  (%.1f - %.1f)\n", order[s], median, v[1], v[n]
      }
    }' "$scratch/steps$index"
done
