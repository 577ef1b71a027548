#!/usr/bin/env bash
# The Debian package and the scripts on a fresh minimal Debian 12 system, as a
# new player and a Debian maintainer meet them. Run as root; takes minutes and
# downloads a few hundred megabytes:
#   1. lintian --pedantic on the package: nothing to report;
#   2. a minbase bookworm system (debootstrap) gets the package and only what
#      it depends on (apt, no recommended packages); the program starts from
#      its desktop entry's Exec line on a virtual display and draws, and a
#      screenshot is kept;
#   3. with --scripts, the source in a second fresh system: scripts/play.sh
#      installs and builds the game alone, `cmake --install --prefix ~/.local`
#      keeps the levels and sounds apart from the saves, and installing the
#      test stack leaves no redis-server service enabled.
# Usage: check-package-clean.sh [--scripts] [DEB]. Without DEB, scripts/package.sh
# builds it. ZORBLY_CLEAN_BASE=DIR uses a minbase system made before (copied,
# never changed) instead of a new debootstrap. What each step printed and the
# screenshot go to build-package/clean-check/ (or $ZORBLY_CLEAN_OUT).
#
# Xvfb runs outside the fresh system and only its socket is shared: Debian's
# xvfb package depends on libGL, which would hide a package that needs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scripts=false
deb=
for argument in "$@"; do
  case $argument in
    --scripts) scripts=true ;;
    -*) echo "usage: check-package-clean.sh [--scripts] [DEB]" >&2; exit 2 ;;
    *) deb=$(realpath "$argument") ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "check-package-clean: run as root (it makes and enters a chroot)" >&2; exit 2; }
for tool in debootstrap Xvfb xwd xwdtopnm pnmtopng lintian; do
  command -v "$tool" >/dev/null ||
    { echo "check-package-clean: needs $tool (apt-get install debootstrap xvfb x11-apps netpbm lintian)" >&2; exit 2; }
done
out=${ZORBLY_CLEAN_OUT:-$root/build-package/clean-check}
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorbly-clean-XXXXXX")
display=
xvfb=
game=
mounts=()
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"; done
  # Never remove through a folder still mounted: it is the host's own.
  for ((i = 0; i < ${#mounts[@]}; i++)); do
    if mountpoint -q "${mounts[i]}"; then
      echo "check-package-clean: ${mounts[i]} is still mounted; $work is left in place" >&2
      return
    fi
  done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
failed() {
  echo "FAILED: $*" >&2
  exit 1
}
# step TEXT LOG COMMAND...: a line for the step, its output in LOG.
step() {
  local text=$1 log=$out/$2
  shift 2
  echo "== $text"
  "$@" >"$log" 2>&1 </dev/null || { tail -n 20 "$log" >&2; failed "$text (all of it: $log)"; }
}

if [ -z "$deb" ]; then
  step "Building the package: scripts/package.sh" package.log bash "$root/scripts/package.sh"
  deb=$(ls "${ZORBLY_PACKAGE_DIR:-$root/build-package}"/zorbly_*.deb)
fi
echo "   package: $deb"

# Its tags go to standard output, its own notes (such as running as root)
# to standard error.
echo "== lintian --pedantic --info"
TMPDIR=$work lintian --pedantic --info "$deb" >"$out/lintian.log" 2>"$out/lintian-notes.log" ||
  { cat "$out/lintian.log" "$out/lintian-notes.log" >&2; failed "lintian could not check the package"; }
[ ! -s "$out/lintian.log" ] || { cat "$out/lintian.log" >&2; failed "lintian has something to report"; }

# The mirror this machine's apt uses (either list file may be missing).
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | grep -m1 -E '^(URIs:|deb )' |
  sed -E 's/^URIs: *//; s/^deb +(\[[^]]*\] +)?//; s/ .*//' || true)
mirror=${mirror:-http://deb.debian.org/debian}

# fresh NAME: a new minbase system in $work/NAME, ready for apt.
fresh() {
  local system=$work/$1
  if [ -n "${ZORBLY_CLEAN_BASE:-}" ]; then
    cp -a "$ZORBLY_CLEAN_BASE" "$system"
  else
    debootstrap --variant=minbase bookworm "$system" "$mirror"
  fi
  # Services a package installs are not started inside the chroot.
  printf '#!/bin/sh\nexit 101\n' >"$system/usr/sbin/policy-rc.d"
  chmod +x "$system/usr/sbin/policy-rc.d"
  cp /etc/resolv.conf "$system/etc/resolv.conf"
  mount -t proc proc "$system/proc" && mounts+=("$system/proc")
  mount --bind /dev "$system/dev" && mounts+=("$system/dev")
  chroot "$system" apt-get update -q
}
in_system() {
  local system=$work/$1
  shift
  chroot "$system" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"
}

step "A fresh minimal Debian 12 (debootstrap --variant=minbase bookworm, $mirror)" system.log fresh game
cp "$deb" "$work/game/tmp/zorbly.deb"
step "apt install ./zorbly.deb, its dependencies only" install.log \
  in_system game apt-get install -y -q --no-install-recommends /tmp/zorbly.deb
in_system game dpkg-query -W -f='${Package}\n' | sort >"$out/installed-packages.txt"
echo "   $(wc -l <"$out/installed-packages.txt") packages installed in all"

# The desktop entry's Exec line, started on a display of its own.
exec_line=$(sed -n 's/^Exec=//p' "$work/game/usr/share/applications/org.zorbly.zorbly.desktop")
echo "== Starting the desktop entry's Exec line: $exec_line"
for n in $(seq 140 199); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }; done
[ -n "$display" ] || failed "no free display number"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$work/game/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$work/game/tmp/.X11-unix" && mounts+=("$work/game/tmp/.X11-unix")
# Started as one command, each step exec'ing the next, so that $! is the game.
chroot "$work/game" env -i PATH=/usr/bin:/bin:/usr/games HOME=/root DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  sh -c "exec $exec_line" >"$out/game.log" 2>&1 &
game=$!
sleep 10
kill -0 "$game" 2>/dev/null || { cat "$out/game.log" >&2; failed "the game ended by itself"; }
xwd -root -display "$display" | xwdtopnm 2>/dev/null | pnmtopng >"$out/screenshot.png"
colours=$(xwd -root -display "$display" | xwdtopnm 2>/dev/null | ppmhist -noheader 2>/dev/null | wc -l)
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
grep -qE "^\[error\]|Failed|[Cc]annot" "$out/game.log" && { cat "$out/game.log" >&2; failed "the game reported a problem"; }
[ "$colours" -gt 50 ] || failed "the screen shows $colours colours: nothing was drawn ($out/screenshot.png)"
echo "   drew $colours colours: $out/screenshot.png"
if grep -qx "libgl1" "$out/installed-packages.txt"; then
  echo "   (libgl1 is installed)"
else
  echo "   without libGL: drawn through EGL"
fi

if $scripts; then
  step "A second fresh system for the scripts" scripts-system.log fresh source
  git -C "$root" archive --prefix=zorbly/ HEAD | tar -x -C "$work/source/root"
  in_system source sh -c 'dpkg-query -W -f="\${Package}\n" | sort' >"$out/before-play.txt"
  step "scripts/play.sh --headless --autoplay --games 1" play.log \
    in_system source env ZORBLY_JOBS="${ZORBLY_JOBS:-4}" bash /root/zorbly/scripts/play.sh --headless --autoplay \
    --games 1 --seed 1
  in_system source sh -c 'dpkg-query -W -f="\${Package}\n" | sort' >"$out/after-play.txt"
  extra=$(comm -13 "$out/before-play.txt" "$out/after-play.txt" |
    grep -E '^(libgtest|libgmock|libbenchmark|libhiredis|redis|lintian|xvfb|appstream|desktop-file-utils)' || true)
  [ -z "$extra" ] || failed "play.sh installed the test stack: $extra"
  built=$(cd "$work/source/root/zorbly/build" && ls -d test_* bench_* zorbly-scores 2>/dev/null || true)
  [ -z "$built" ] || failed "play.sh built more than the game: $built"
  echo "   $(comm -13 "$out/before-play.txt" "$out/after-play.txt" | wc -l) packages installed; built the game alone"

  step "cmake --install build --prefix ~/.local, then the saves deleted" local-install.log \
    in_system source sh -c 'cd /root/zorbly && cmake --build build >/dev/null && cmake --install build --prefix /root/.local &&
      test -f /root/.local/share/games/zorbly/levels/levels.json && test ! -e /root/.local/share/zorbly &&
      /root/.local/bin/zorbly --headless --autoplay --games 1 --data-dir /root/.local/share/zorbly &&
      rm -r /root/.local/share/zorbly && /root/.local/bin/zorbly --check-levels'

  step "scripts/install-deps.sh all (the test stack)" test-deps.log \
    in_system source bash /root/zorbly/scripts/install-deps.sh all
  cp "$out/test-deps.log" "$out/test-deps-output.txt"
  # Its init script's start links, and its systemd unit's where systemd is
  # installed (a minbase system has none; without it nothing reads those).
  enabled=$(cd "$work/source" && ls etc/rc[2-5].d/S*redis-server 2>/dev/null || true)
  if [ -e "$work/source/usr/bin/systemctl" ]; then
    enabled+=$(cd "$work/source" && ls etc/systemd/system/*.wants/redis-server.service 2>/dev/null || true)
  fi
  [ -z "$enabled" ] || failed "installing the test stack left redis-server enabled: $enabled"
  echo "   redis-server installed and not enabled"
fi
echo "== Clean on a fresh minimal Debian 12"
