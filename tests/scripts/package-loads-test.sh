#!/usr/bin/env bash
# Every library the game loads once its window draws (its own links, and what
# SDL, EGL and Mesa open at run time) comes from a package the Debian package
# depends on, directly or through those packages' own dependencies, so that
# installed alone on a minimal system it opens its window.
# Usage: package-loads-test.sh PROGRAM DEB. Runs PROGRAM for a few seconds on
# a virtual display of its own, with a scratch home.
set -uo pipefail
program=$1
deb=$2
# A folder stands for the package built in it.
[ -d "$deb" ] && deb=$(ls "$deb"/zorbly_*.deb | head -n 1)
work=$(mktemp -d "${TMPDIR:-/tmp}/zorbly-loads-XXXXXX")
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 200 299); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

mkdir -p "$work/home"
env -u SDL_VIDEODRIVER -u ZORBLY_DATA_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!
# Until the drawing driver is loaded, which comes after SDL's own libraries.
for _ in $(seq 100); do
  grep -q "_dri\.so\|libEGL_mesa" "/proc/$game/maps" 2>/dev/null && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
sleep 1
if ! kill -0 "$game" 2>/dev/null; then
  echo "the game did not keep its window open:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
# Shared objects only: the loader maps its cache (/etc/ld.so.cache) while it opens one.
awk '$6 ~ /\.so(\.[0-9]+)*$/ {print $6}' "/proc/$game/maps" | sort -u >"$work/loaded"
kill "$game"
game=

# The package's dependencies, what every minimal Debian system holds before
# any package is added (the essential and required packages, as debootstrap's
# minbase installs them), and everything those depend on in turn.
mapfile -t direct < <(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep .)
mapfile -t base < <(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" {print $1}')
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
  "${direct[@]}" "${base[@]}" 2>/dev/null | grep -v '^ ' | sed 's/:.*//' | sort -u >"$work/closure"
grep -qx "libegl1" "$work/closure" || {
  echo "apt-cache does not know the package's dependencies (its lists are empty?): run apt-get update" >&2
  exit 1
}

# Which package each loaded file is of, asked at once. With merged /usr a
# package may name the file under /lib or under /usr/lib: both are asked,
# and the answers are keyed by the path without /usr.
candidates=()
while read -r library; do candidates+=("/usr${library#/usr}" "${library#/usr}"); done <"$work/loaded"
dpkg -S "${candidates[@]}" 2>/dev/null | grep -v '^diversion' |
  awk -F': ' '{path = $NF; package = $1; sub(/[:,].*/, "", package); sub(/^\/usr/, "", path); print path, package}' |
  sort -u >"$work/owners"

failures=0
count=0
while read -r library; do
  count=$((count + 1))
  package=$(awk -v path="${library#/usr}" '$1 == path {print $2; exit}' "$work/owners")
  if [ -z "$package" ]; then
    echo "FAIL: $library is loaded but belongs to no package" >&2
    failures=$((failures + 1))
  elif ! grep -qx "$package" "$work/closure"; then
    echo "FAIL: $library (of $package) is loaded, but the package does not depend on $package" >&2
    failures=$((failures + 1))
  fi
done <"$work/loaded"
grep -q "libGL\.so\|libGLX" "$work/loaded" && {
  echo "FAIL: the game loads libGL, which it does not need" >&2
  failures=$((failures + 1))
}
[ "$failures" -eq 0 ] && echo "package-loads: the $count libraries the game loads all come with its dependencies"
exit $((failures > 0))
