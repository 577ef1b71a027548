#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests). The window
# benchmarks' frame ratios run a second time on two cores, with the software
# rasteriser held to two threads, as on a small phone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" all
"$root/scripts/build.sh"
build=${ZORBLY_BUILD_DIR:-$root/build}
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
if [ -x "$build/bench_app" ]; then
  echo "== bench_app on two cores"
  taskset -c 0,1 env LP_NUM_THREADS=2 "$build/bench_app" --benchmark_filter=FrameRatios \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
fi
