#!/usr/bin/env bash
# The window opens where it was closed: three starts in a row on a virtual
# display under a window manager that draws frames keep one saved place
# (the frame's, not the drawing area's, which would creep by the title bar
# on every start). Skipped (77) without xvfb-run or openbox.
# Usage: window-place-test.sh ZORBLY
set -uo pipefail
zorbly=$1
command -v xvfb-run >/dev/null && command -v openbox >/dev/null || { echo "SKIP: needs xvfb-run and openbox"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/starts.sh" <<SCRIPT
XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >/dev/null 2>&1 &
sleep 1
for start in 1 2 3; do
  XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy timeout 60 "$zorbly" --startup-report --data-dir "$work/data" >/dev/null 2>&1
  grep -E '^window\.(x|y) ' "$work/config/zorbly/settings.conf" | tr '\n' ' '
  echo
done
kill %1
SCRIPT
places=$(env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1200x2000x24" bash "$work/starts.sh")
echo "$places"
if [ "$(echo "$places" | sort -u | wc -l)" -ne 1 ] || ! echo "$places" | grep -q "window.x"; then
  echo "FAIL: the saved place moved from start to start" >&2
  exit 1
fi
