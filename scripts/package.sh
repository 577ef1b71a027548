#!/usr/bin/env bash
# Builds the Debian package: a release build in build-package/ (or
# $ZORBLY_PACKAGE_DIR) of the game alone, with the compiler and linker flags
# a Debian package is built with (dpkg-buildflags, every hardening feature),
# then cpack -G DEB. ZORBLY_JOBS=N caps the parallel jobs. Prints the path of
# the .deb; install it with: sudo apt install ./build-package/zorbly_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package
build=${ZORBLY_PACKAGE_DIR:-$root/build-package}
# dpkg-buildflags maps the source folder to "." in the debugging data: asked
# from there, no path of this machine is left in the program.
cd "$root"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLY_TESTS=OFF -DZORBLY_BENCH=OFF \
  -DZORBLY_SERVER=OFF -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zorbly_*.deb
