#!/usr/bin/env bash
# Installs the Debian packages that are missing for one job:
#   game     building and playing the game (scripts/play.sh; the default)
#   package  that and building the Debian package (scripts/package.sh)
#   all      that and the tests, the benchmarks, the leaderboard server and
#            the package checks (scripts/test.sh and the rest)
# apt's own output goes to a log file, named when something fails; the
# console gets one line per step.
set -euo pipefail
game=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libtweeny-dev libpng-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libasound2-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core xdg-utils
)
package=(dpkg-dev file)
rest=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libhiredis-dev libssl-dev redis-server redis-tools
  desktop-file-utils appstream groff-base lintian xvfb xauth openbox
)
case ${1:-game} in
  game) packages=("${game[@]}") ;;
  package) packages=("${game[@]}" "${package[@]}") ;;
  all) packages=("${game[@]}" "${package[@]}" "${rest[@]}") ;;
  *) echo "usage: install-deps.sh [game|package|all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
as_root="Missing Debian packages; as root, run: apt-get update && ${install[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  SUDO=(sudo)
else
  echo "$as_root" >&2
  exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/zorbly-apt-XXXXXX")
# step TEXT COMMAND...: one line for the step; on failure the end of the log
# and the command to run by hand.
step() {
  local text=$1
  shift
  echo "  $text"
  if ! "$@" >>"$log" 2>&1 </dev/null; then
    echo "Failed: $text. The end of apt's output (all of it is in $log):" >&2
    tail -n 15 "$log" >&2
    echo "$as_root" >&2
    exit 1
  fi
}
echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
step "updating the package lists" "${SUDO[@]}" apt-get update -q
step "downloading and installing" "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
# The tests start Redis servers of their own; the system-wide one Debian's
# package starts and enables at boot is of no use here, so it is stopped and
# disabled again, for systemd (where it is installed: without it, nothing
# reads its unit links) and for init scripts alike (README: how to do the
# same for one installed earlier).
if [[ " ${missing[*]} " == *" redis-server "* ]]; then
  step "stopping and disabling the system's redis-server service, which the tests do not use" \
    "${SUDO[@]}" sh -c 'invoke-rc.d redis-server stop || true
      if command -v systemctl >/dev/null; then systemctl disable redis-server || exit; fi
      update-rc.d redis-server disable'
fi
rm -f "$log"
echo "Installed."
