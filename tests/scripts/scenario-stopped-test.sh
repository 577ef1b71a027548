#!/usr/bin/env bash
# A scenario run that is stopped from outside (SIGTERM) never reports
# success: it fails at the line it was on. The run draws offscreen, where the
# video driver turns the signal into the platform's quit. (SIGINT behaves the
# same, but a background job of a script starts with it ignored.)
set -uo pipefail
zorbly=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
printf 'wait 3600\nwait 3600\nwait 3600\n' >"$work/long.scn"
for signal in TERM; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$zorbly" --offscreen --script "$work/long.scn" >"$work/out" 2>&1 &
  pid=$!
  # The signal is sent once the platform has taken it over (its handler is
  # installed: bit 15 of the caught-signal mask), and a moment later, when
  # the script is running; on a loaded machine start-up takes a while.
  for _ in $(seq 600); do
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [ -n "$caught" ] && (( (16#$caught >> 14) & 1 )) && break
    sleep 0.1
  done
  sleep 1
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  if [ "$code" -eq 0 ]; then
    echo "FAIL: SIG$signal: the stopped run exited 0" >&2
    failures=$((failures + 1))
  fi
  if grep -q ' 0 failed' "$work/out" || ! grep -q 'stopped: the run was asked to quit' "$work/out"; then
    echo "FAIL: SIG$signal: the stopped run reported:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || exit 1
