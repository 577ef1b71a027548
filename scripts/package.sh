#!/usr/bin/env bash
# Builds the Debian package: a release build in build-package/ (or
# $ZORBLY_PACKAGE_DIR) without tests or benchmarks, then cpack -G DEB.
# ZORBLY_JOBS=N caps the parallel jobs. Prints the path of the .deb; install it
# with: sudo apt install ./build-package/zorbly_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${ZORBLY_PACKAGE_DIR:-$root/build-package}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLY_TESTS=OFF -DZORBLY_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zorbly_*.deb
