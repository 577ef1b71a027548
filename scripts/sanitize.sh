#!/usr/bin/env bash
# Builds the game and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (or $ZORBLY_SANITIZE_DIR),
# runs every test and a run of headless autoplay games, and fails at the
# first fault the sanitizers find. No benchmarks are built here, and
# warnings do not stop this build (the other builds see to them; the
# sanitizers' instrumentation makes GCC warn falsely of its own).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_SANITIZE_DIR:-$root/build-sanitize}
jobs=${ZORBLY_JOBS:-$(nproc)}
games=${ZORBLY_SANITIZE_GAMES:-200}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLY_SANITIZE=ON \
  -DZORBLY_BENCH=OFF -DZORBLY_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"

# Every fault stops the program with a report naming it and its stack.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:verify_asan_link_order=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
# The graphics driver's leaks are suppressed by its modules' names, which are
# known only while the modules are loaded: preloading them keeps them loaded
# to the end (the sanitizer's runtime is told not to insist on coming first).
multiarch=/usr/lib/$(gcc -print-multiarch)
preload=()
for module in "$multiarch/dri/swrast_dri.so" "$multiarch/libEGL_mesa.so.0"; do
  if [ -e "$module" ]; then preload+=("$module"); fi
done
export LD_PRELOAD="${preload[*]}"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ZORBLY_SOURCE_DIR="$root"
export ZORBLY_BUILD_DIR="$build"

explain() {
  echo "Sanitizer run FAILED: $1" >&2
  echo "Each report above begins with 'ERROR: AddressSanitizer', 'ERROR: LeakSanitizer' or 'runtime error:'" \
    "and names the fault and the stack where it happened." >&2
  echo "Rerun one test with: cd $build && ctest -R <name> --output-on-failure" >&2
  exit 1
}

cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 900 || explain "a test failed under the sanitizers"
./zorbly --headless --autoplay --games "$games" --seed 1 >autoplay.log ||
  explain "$games headless autoplay games (seed 1) did not run clean; their output is in $build/autoplay.log"
tail -n 1 autoplay.log
echo "Sanitizer run passed: every test and $games headless autoplay games ran clean."
