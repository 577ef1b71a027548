#!/usr/bin/env bash
# Measures the web build in build-web/ (or $ZORBLY_WEB_BUILD_DIR) in Debian's
# chromium: the download's size compressed, the time to the title, a played
# and a whole frame against a plain WebGL 2 clear, and the browser's
# processor time on the title, playing and paused (bench/web/WebBench.mjs).
# Needs the web build and the tests' driver (scripts/web-test.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_WEB_BUILD_DIR:-$root/build-web}
total=0
for file in "$build"/zorbly.{js,wasm,data} "$build"/{index.html,page.js,page.css,icon.svg,manifest.webmanifest}; do
  size=$(gzip -6 -c "$file" | wc -c)
  total=$((total + size))
  printf '%-24s %9d bytes, %9d compressed\n' "$(basename "$file")" "$(stat -c %s "$file")" "$size"
done
echo "download, compressed: $((total / 1024)) KiB"
export ZORBLY_WEB_BUILD_DIR=$build ZORBLY_WEB_DRIVER=$build/test-driver
exec node "$root/bench/web/WebBench.mjs"
