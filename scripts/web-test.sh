#!/usr/bin/env bash
# Runs the browser tests (tests/web/) on the web build in build-web/ (or
# $ZORBLY_WEB_BUILD_DIR), in Debian's chromium driven through the DevTools
# protocol. Needs the web build (scripts/web.sh --build-only) and, for the
# frame comparison, the desktop build in build/ (scripts/build.sh).
# Installs chromium (and npm) with apt when missing and the tests' driver
# with npm (no browser download). $ZORBLY_WEB_SHOTS names a folder to keep
# the tests' screenshots in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_WEB_BUILD_DIR:-$root/build-web}
if [[ ! -f $build/zorbly.wasm ]]; then
  echo "web-test.sh: no web build in $build: run scripts/web.sh --build-only first" >&2
  exit 1
fi
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  as_root=()
  ((EUID == 0)) || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get install -y "${missing[@]}" ||
    { "${as_root[@]}" apt-get update && "${as_root[@]}" apt-get install -y "${missing[@]}"; }
fi
# The driver, as the lock file pins it, in the build folder.
driver=$build/test-driver
if ! cmp -s "$root/tests/web/package-lock.json" "$driver/package-lock.json"; then
  rm -rf "$driver" && mkdir -p "$driver"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$driver/"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$driver" --no-audit --no-fund --loglevel=error
fi
export ZORBLY_WEB_DRIVER=$driver
export ZORBLY_WEB_BUILD_DIR=$build
# One browser at a time: each draws in software on the machine's cores, so
# each file runs in a node of its own, one after another (with any node).
status=0
for test in "$root"/tests/web/*.test.mjs; do
  node --test "$test" || status=1
done
exit "$status"
