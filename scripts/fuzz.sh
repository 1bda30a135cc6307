#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz, ASan and UBSan), writes
# their seed corpora and runs each target for the given seconds.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
# A crash leaves its input as build-fuzz/crash-* and fails the script; replay
# one with build-fuzz/<Target> build-fuzz/crash-<id>. Corpora grow under
# build-fuzz/corpus/ and are reused by the next run, so long runs add up.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-30}
BUILD=${YF_FUZZ_BUILD:-build-fuzz}
JOBS=${YF_JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYF_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target SaveFileFuzz TouchStreamFuzz FuzzSeeds

CORPUS="$BUILD/corpus"
"$BUILD/FuzzSeeds" "$CORPUS/save" "$CORPUS/touch"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run() {
  local target=$1 corpus=$2 maxlen=$3
  echo "== $target: ${SECONDS_EACH}s"
  # -rss_limit_mb guards the machine; -max_len keeps inputs to a useful size.
  "$BUILD/$target" "$corpus" -max_total_time="$SECONDS_EACH" -max_len="$maxlen" \
    -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 -artifact_prefix="$BUILD/" \
    2>"$BUILD/$target.log" || { tail -60 "$BUILD/$target.log"; echo "$target FAILED"; return 1; }
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$BUILD/$target.log" || true
  echo "$target passed"
}

status=0
run SaveFileFuzz "$CORPUS/save" 65536 || status=1
run TouchStreamFuzz "$CORPUS/touch" 4096 || status=1
exit $status
