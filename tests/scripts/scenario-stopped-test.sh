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
