#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ (or $ZORBLY_FUZZ_BUILD_DIR) and
# runs them, $ZORBLY_FUZZ_JOBS (4 by default) at a time, one core each, for a
# set time.
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 60; TARGET is one of level_data, preferences,
# server_answers, replays, settings, scenarios (all by default). Inputs that
# crash, leak, hang or run out of memory are written to
# build-fuzz/findings/<target>/, and each run's log to
# build-fuzz/findings/<target>.log. The corpus grows in build-fuzz/corpus/,
# seeded from fuzz/corpus/, the shipped level data, the scenario scripts of
# tests/scenarios/ and generated inputs with huge numbers and deep nesting.
# Exits non-zero when a target found anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
all=(level_data preferences server_answers replays settings scenarios)
((${#targets[@]})) || targets=("${all[@]}")
for target in "${targets[@]}"; do
  case " ${all[*]} " in
    *" $target "*) ;;
    *) echo "unknown target '$target' (one of: ${all[*]})" >&2; exit 2 ;;
  esac
done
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
cmake --build "$build" --parallel "${ZORBLY_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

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

# Fills the target's corpus from its seeds.
seed() {
  local target=$1 corpus=$2
  if [ -d "$root/fuzz/corpus/$target" ]; then cp "$root/fuzz/corpus/$target/"* "$corpus/"; fi
  case "$target" in
    level_data)
      cp "$root/assets/levels/levels.json" "$corpus/shipped.json"
      nested '{"Areas": [{"Levels": [{"SpawningPoint": [{"Position": ' 100000 '}]}]}]}' "$corpus/deep_position.json"
      ;;
    preferences) nested '{"MusicState": ' 100000 '}' "$corpus/deep_value.json" ;;
    server_answers)
      # Status 200, no Retry-After, then the body.
      { printf '\x64\x00\x00'; nested '{"top": ' 100000 '}' /dev/stdout; } >"$corpus/deep_top.bin"
      ;;
    scenarios) cp "$root/tests/scenarios/"*.scn "$corpus/" ;;
  esac
  case "$target" in
    level_data | preferences) nested '' 100000 '' "$corpus/deep_top.json" ;;
  esac
}

# Starts one target in the background; its process id goes into `pids`.
start() {
  local target=$1 corpus=$build/corpus/$1 findings=$build/findings/$1
  mkdir -p "$corpus" "$findings"
  seed "$target" "$corpus"
  echo "== fuzz_$target for ${seconds} s"
  LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp" \
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$build/findings/$target.log" 2>&1 &
  pids+=($!)
}

# Waits for one target and reports its runs and coverage, or what it found.
finish() {
  local target=$1 pid=$2 status=0
  wait "$pid" || status=$?
  echo "== fuzz_$target"
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$build/findings/$target.log" || true
  grep -E '^#[0-9]+[[:space:]]+DONE' "$build/findings/$target.log" | tail -n 1 || true
  if [ "$status" -ne 0 ]; then
    tail -n 30 "$build/findings/$target.log"
    echo "fuzz_$target found a problem (exit $status): see $build/findings/$target.log and $build/findings/$target/" >&2
    found=1
  fi
}

# At most $ZORBLY_FUZZ_JOBS targets (4 by default) run at once, one core each.
jobs=${ZORBLY_FUZZ_JOBS:-4}
found=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
  batch=("${targets[@]:first:jobs}")
  pids=()
  for target in "${batch[@]}"; do start "$target"; done
  for i in "${!batch[@]}"; do finish "${batch[$i]}" "${pids[$i]}"; done
done
exit "$found"
