#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=${YF_TEST_BUILD:-build-asan}
JOBS=${YF_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYF_SANITIZE=ON -DYF_BUILD_BENCH=OFF -DYF_WERROR=ON
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# --- Short fuzz runs (a separate step, its own clang build tree build-fuzz) ---
# The save database file and touch streams on the battle screens, each for
# YF_FUZZ_SECONDS (default 20); 0 skips the step. Longer runs: scripts/fuzz.sh 600.
FUZZ_SECONDS=${YF_FUZZ_SECONDS:-20}
if [ "$FUZZ_SECONDS" != "0" ]; then
  scripts/fuzz.sh "$FUZZ_SECONDS"
fi

scripts/ci-builds.sh
# The .deb from a Release build: installed in a clean folder, validated, run.
scripts/package.sh

scripts/cross-replay.sh "$BUILD"

YF_WEB_NATIVE_BUILD="$BUILD" scripts/web-test.sh

# Last, so that its summary closes the output.
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" "$@"
