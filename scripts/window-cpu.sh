#!/usr/bin/env bash
# Measures the CPU the game takes in a 540x960 window: user plus system time
# of the whole process (all its threads), from /proc, scaled to 10 s, and
# of its main thread alone (the game, gathering the frame, and what the GL
# driver does there before its rasteriser threads take over). The
# mode says what the window shows while it is measured:
#   play   the autopilot playing, from 1 s after the game begins
#   pause  a game paused (the P key, sent with xdotool), from 1 s after
#   over   the game over window at rest, 2 s after the game ends (the snake
#          is left to run into a wall)
#   title  the title window at rest, 5 s after the launch
# Each program given (default: the build's zorbly) is run RUNS times, in turn
# (A B A B ...); every run's figure is printed, then the median per program.
# Uses the X display in DISPLAY, or starts a virtual one (Xvfb) if unset.
# Sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise.
#
#   scripts/window-cpu.sh [-n RUNS] [-s SECONDS] MODE [PROGRAM ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=1
seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    -s) seconds=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    -*) echo "window-cpu: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
mode=${1:-}
case "$mode" in
  play) launch=(--autoplay) ;;
  pause | over) launch=(--play) ;;
  title) launch=() ;;
  *) echo "window-cpu: the mode is play, pause, over or title, not '$mode'" >&2; exit 2 ;;
esac
shift
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "window-cpu: -n takes a number of runs, not '$runs'" >&2; exit 2; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "window-cpu: -s takes whole seconds, not '$seconds'" >&2; exit 2; }
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("${ZORBLY_BUILD_DIR:-$root/build}/zorbly")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "window-cpu: $program is not a program" >&2; exit 2; }
done
[ "$mode" != pause ] || command -v xdotool >/dev/null ||
  { echo "window-cpu: pause needs xdotool (apt-get install xdotool)" >&2; exit 2; }

scratch=$(mktemp -d)
server=
game=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "window-cpu: needs Xvfb (apt-get install xvfb) or a DISPLAY" >&2; exit 2; }
  for n in $(seq 140 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISPLAY=":$n"; break; fi
  done
  [ -n "${DISPLAY:-}" ] || { echo "window-cpu: no free X display number" >&2; exit 1; }
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  server=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
fi
export DISPLAY

# Waits (at most a minute) until the game's console has a line starting $1.
await() {
  for _ in $(seq 600); do
    grep -q "^$1" "$scratch/console" && return
    kill -0 "$game" 2>/dev/null || { echo "window-cpu: the game quit before saying '$1'" >&2; exit 1; }
    sleep 0.1
  done
  echo "window-cpu: the game did not say '$1' within a minute" >&2
  exit 1
}
# User plus system ticks of the process and of its main thread.
cpu() { awk '{ printf "%d ", $14 + $15 }' "/proc/$game/stat" "/proc/$game/task/$game/stat"; }

# One run of program number $1: appends its CPU seconds per 10 s, the whole
# process's and the main thread's, to its file.
measure() {
  local index=$1 before after window
  rm -rf "$scratch/data"
  mkdir "$scratch/data"
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${programs[$index]}" --window 540x960 --data-dir "$scratch/data" --seed 3 \
    "${launch[@]}" >"$scratch/console" 2>/dev/null &
  game=$!
  case "$mode" in
    play) await "zorbly: a game begins"; sleep 1 ;;
    pause)
      await "zorbly: a game begins"
      window=$(xdotool search --sync --pid "$game" | head -1)
      xdotool windowfocus --sync "$window"
      # The key does nothing while the board is still coming in; it is sent
      # again until the game says it paused.
      for _ in $(seq 20); do
        xdotool key --clearmodifiers p
        sleep 0.5
        grep -q "^zorbly: paused" "$scratch/console" && break
      done
      await "zorbly: paused"; sleep 1 ;;
    over) await "zorbly: game over"; sleep 2 ;;
    title) await "zorbly "; sleep 5 ;;
  esac
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  if [ "$mode" = play ] && grep -q "^zorbly: paused" "$scratch/console"; then
    echo "window-cpu: the game paused by itself (did the window lose the focus?)" >&2
    exit 1
  fi
  kill "$game"
  wait "$game" 2>/dev/null || true
  game=
  awk -v ticks="$(getconf CLK_TCK)" -v b="$before" -v a="$after" -v s="$seconds" \
    'BEGIN { split(b, x, " "); split(a, y, " "); f = 10 / s / ticks
             printf "%.3f %.3f\n", (y[1] - x[1]) * f, (y[2] - x[2]) * f }' >>"$scratch/cpu$index"
}

for _ in $(seq "$runs"); do
  for index in "${!programs[@]}"; do measure "$index"; done
done
echo "$mode: CPU seconds per 10 s, $runs runs each, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for index in "${!programs[@]}"; do
  echo "${programs[$index]}"
  for column in 1 2; do
    what=$([ $column = 1 ] && echo "process    " || echo "main thread")
    cut -d' ' -f$column "$scratch/cpu$index" | sort -n | awk -v what="$what" \
      -v all="$(cut -d' ' -f$column "$scratch/cpu$index" | tr '\n' ' ')" '
      { v[NR] = $1 }
      END { median = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "  %s median %.3f  (runs in order: %s)\n", what, median, all }'
  done
done
