#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

# step NAME COMMAND...: runs it and says what it cost, wall and CPU (its
# processes' user and system time): CI's budget is kept per step.
step() {
  local name=$1
  shift
  TIMEFORMAT="ci-time: $name: %R s wall, %U s user, %S s sys"
  time "$@"
}

step install-deps scripts/install-deps.sh

# Every tracked C++ file as the committed .clang-format lays it out.
step format-check scripts/format-check.sh

BUILD=${YF_TEST_BUILD:-build-asan}
JOBS=${YF_JOBS:-$(nproc)}
# YF_TEST_PCH=OFF keeps a local build-asan friendly to ccache.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYF_SANITIZE=ON -DYF_BUILD_BENCH=OFF -DYF_WERROR=ON \
  -DYF_TEST_PCH="${YF_TEST_PCH:-ON}"
step asan-build cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# --- Short fuzz runs (a separate step, its own clang build tree build-fuzz) ---
# The save database file and touch streams on the battle screens, each for
# YF_FUZZ_SECONDS (default 20); 0 skips the step. Longer runs: scripts/fuzz.sh 600.
FUZZ_SECONDS=${YF_FUZZ_SECONDS:-20}
if [ "$FUZZ_SECONDS" != "0" ]; then
  step fuzz scripts/fuzz.sh "$FUZZ_SECONDS"
fi

step ci-builds scripts/ci-builds.sh
# The .deb from the Release build: installed in a clean folder, validated, run.
step package env YF_PACKAGE_FROM=build-release scripts/package.sh

step cross-replay scripts/cross-replay.sh "$BUILD"

step web-test env YF_WEB_NATIVE_BUILD="$BUILD" scripts/web-test.sh

# Last, so that its summary closes the output.
TIMEFORMAT="ci-time: asan-ctest: %R s wall, %U s user, %S s sys"
time ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" "$@"
