#!/usr/bin/env bash
# CI checks that keep the layers and the builds users run, beside test.sh's
# sanitizer build: the include table (scripts/layers.txt, after the check's
# self-test on planted includes), then two more builds, each built and tested
# with warnings as errors:
#   build-release  GCC, the README's Release command (no benchmarks)
#   build-clang    clang at -O0 (its warnings do not depend on optimisation)
# each running every test but the few that run only under the sanitizers.
# YF_EXTRA_BUILDS=0 skips the two builds. Called once from scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/check-layers.sh --self-test
scripts/check-layers.sh

if [ "${YF_EXTRA_BUILDS:-1}" = "0" ]; then
  echo "ci-builds: YF_EXTRA_BUILDS=0, the Release and clang builds are skipped"
  exit 0
fi
JOBS=${YF_JOBS:-$(nproc)}

build_and_test() {  # build_and_test DIR cmake-arguments...
  local dir=$1
  shift
  echo "== ci-builds: $dir ($*)"
  mkdir -p "$dir"
  cmake -S . -B "$dir" -G Ninja -DYF_BUILD_BENCH=OFF -DYF_WERROR=ON "$@" > "$dir/configure.log" ||
    { cat "$dir/configure.log"; return 1; }
  TIMEFORMAT="ci-time: $dir build: %R s wall, %U s user, %S s sys"
  time cmake --build "$dir" -j "$JOBS"
  TIMEFORMAT="ci-time: $dir ctest: %R s wall, %U s user, %S s sys"
  time ctest --test-dir "$dir" --output-on-failure -j "$JOBS" -E "$SANITIZER_ONLY"
}

# Run once, in the sanitizer build (test.sh's last step), not here: the save
# store under injected faults and crashes, the window under a real X server
# and the boards under load check the program against its surroundings,
# nothing a compiler or its optimiser changes; every other test runs here too.
SANITIZER_ONLY='SaveFaultLoopTest|SaveCrashTest|SqliteStoreFaultTest|FullscreenWindowManagerTest|QuietStartTest|WindowSettingsTest|^BoardsLoad$'

# The Release build is the README's plain command (warnings as errors
# aside): it shows an include that a precompiled header would hide, and GCC
# 12 at -O3 warns differently when the test headers come precompiled. The
# clang build shares the test framework's headers precompiled.
# scripts/package.sh packages build-release afterwards.
build_and_test build-release -DCMAKE_BUILD_TYPE=Release
build_and_test build-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DYF_TEST_PCH="${YF_TEST_PCH:-ON}"
