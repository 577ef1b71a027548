#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $ZORBLY_FUZZ_BUILD_DIR) and
# runs each for a set time, one after another.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 60 per target; TARGET is level_data or preferences
# (both by default). Inputs that crash, leak or run out of memory are written
# to build-fuzz/findings/<target>/, and each run's log to
# build-fuzz/findings/<target>.log. The corpus grows in build-fuzz/corpus/,
# seeded from fuzz/corpus/, the shipped level data and generated inputs with
# huge numbers and deep nesting. Exits non-zero when a target found anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(level_data preferences)
build=${ZORBLY_FUZZ_BUILD_DIR:-$root/build-fuzz}

missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Fuzzing needs ${missing[*]}: run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
"$root/scripts/install-deps.sh" all

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZORBLY_FUZZ=ON -DZORBLY_TESTS=OFF -DZORBLY_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}" --target fuzz_level_data fuzz_preferences

# Writes `prefix`, `depth` nested lists, then `suffix` into `out`.
nested() {
  local prefix=$1 depth=$2 suffix=$3 out=$4
  {
    printf '%s' "$prefix"
    head -c "$depth" /dev/zero | tr '\0' '['
    head -c "$depth" /dev/zero | tr '\0' ']'
    printf '%s' "$suffix"
  } >"$out"
}

found=0
for target in "${targets[@]}"; do
  case "$target" in
    level_data | preferences) ;;
    *) echo "unknown target '$target' (level_data or preferences)" >&2; exit 2 ;;
  esac
  corpus=$build/corpus/$target
  findings=$build/findings/$target
  mkdir -p "$corpus" "$findings"
  cp "$root/fuzz/corpus/$target/"* "$corpus/"
  if [ "$target" = level_data ]; then
    cp "$root/assets/levels/levels.json" "$corpus/shipped.json"
    nested '{"Areas": [{"Levels": [{"SpawningPoint": [{"Position": ' 100000 '}]}]}]}' "$corpus/deep_position.json"
  else
    nested '{"MusicState": ' 100000 '}' "$corpus/deep_value.json"
  fi
  nested '' 100000 '' "$corpus/deep_top.json"
  echo "== fuzz_$target for ${seconds} s"
  status=0
  LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp" \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$build/findings/$target.log" 2>&1 || status=$?
  tail -n 12 "$build/findings/$target.log"
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$target found a problem (exit $status): see $build/findings/$target.log and $findings/" >&2
    found=1
  fi
done
exit "$found"
