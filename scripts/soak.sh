#!/usr/bin/env bash
# Soak: every mode played by the autoplayer for a long stretch of simulated
# time under AddressSanitizer and UndefinedBehaviorSanitizer, with the battle
# and the save checked after every frame (tests/e2e/SoakTest.cpp). The minutes
# are simulated play shared out over the eight modes, which run in parallel.
# Then the save store's kill, fault and power-cut loops run long.
# Usage: scripts/soak.sh [minutes, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

MINUTES=${1:-60}
BUILD=${YF_SOAK_BUILD:-build-soak}
JOBS=${YF_JOBS:-$(nproc)}

scripts/install-deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYF_SANITIZE=ON \
  -DYF_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target test_e2e test_data assets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export YF_SOAK_MINUTES="$MINUTES"
echo "soak: $MINUTES simulated minutes over every mode"
start=$(date +%s)
ctest --test-dir "$BUILD" -R '^AllModes/SoakTest\.' -j "$JOBS" --timeout 14400 --output-on-failure
echo "soak: passed in $(( $(date +%s) - start )) s of wall time"

# The save store's long kill, fault and power-cut loops (tests/data): the
# same tests CI runs inside ctest, with many more kills, injected faults and
# crash points.
export YF_KILL_ROUNDS=${YF_SOAK_KILL_ROUNDS:-400}
export YF_FAULT_POINTS=${YF_SOAK_FAULT_POINTS:-5000}
export YF_CRASH_POINTS=${YF_SOAK_CRASH_POINTS:-20000}
echo "soak: $YF_KILL_ROUNDS kills, $YF_FAULT_POINTS fault runs, $YF_CRASH_POINTS crash points on the save store"
start=$(date +%s)
ctest --test-dir "$BUILD" -R '^(SaveFaultLoopTest\.|Shards/SaveCrashTest\.|SqliteKeyValueStoreTest\.aKill)' \
  -j "$JOBS" --timeout 14400 --output-on-failure
echo "soak: the save store held in $(( $(date +%s) - start )) s of wall time"
