#!/usr/bin/env bash
# CI checks that keep the layers and the builds users run, beside test.sh's
# sanitizer build: the include table (scripts/layers.txt, after the check's
# self-test on planted includes), then two more builds, each built and tested
# with warnings as errors:
#   build-release  GCC, the README's plain Release command (no benchmarks)
#   build-clang    clang at -O0 (its warnings do not depend on optimisation)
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
  cmake --build "$dir" -j "$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

build_and_test build-release -DCMAKE_BUILD_TYPE=Release
build_and_test build-clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
