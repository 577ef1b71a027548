#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests). The window
# benchmarks' frame ratios run a second time on two cores, with the software
# rasteriser held to two threads, as on a small phone. The played frames are
# also timed in a real window, shown each frame, on the display (a virtual
# one of its own when DISPLAY is unset).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" all
"$root/scripts/build.sh"
build=${ZORBLY_BUILD_DIR:-$root/build}
windowed=BM_WindowedPlayedFrameRatios
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  filter=()
  [ "$(basename "$b")" = bench_app ] && filter=(--benchmark_filter="-$windowed")
  "$b" "${filter[@]}" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
if [ -x "$build/bench_app" ]; then
  echo "== bench_app on two cores"
  taskset -c 0,1 env LP_NUM_THREADS=2 "$build/bench_app" --benchmark_filter=FrameRatios \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
  echo "== bench_app in a window"
  on_display=()
  [ -n "${DISPLAY:-}" ] || on_display=(xvfb-run -a -s "-screen 0 1200x2000x24")
  if [ -z "${DISPLAY:-}" ] && ! command -v xvfb-run >/dev/null; then
    echo "skipped: no display and no xvfb-run (Debian's xvfb package) to make one"
  else
    "${on_display[@]}" "$build/bench_app" --benchmark_filter="$windowed" \
      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
  fi
fi
