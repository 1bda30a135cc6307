#!/usr/bin/env bash
# Benchmarks the web build: a battle frame in wasm against the same program
# built natively (Release, build-bench/), the page's frame time in headless
# Chromium in phone emulation, and the gzipped download sizes. Prints the
# table the README's performance section holds. Usage: scripts/web-bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${YF_BENCH_BUILD:-build-bench}
scripts/install-deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_BUILD_TESTS=OFF \
  -DYF_WITH_JNI=OFF > /dev/null
cmake --build "$BUILD" -j "${YF_JOBS:-$(nproc)}" --target assets yarrowfell yarrowfell-replay
YF_WEB_NATIVE_BUILD="$BUILD" scripts/web.sh
command -v chromium > /dev/null || { echo "web-bench.sh: chromium is missing (scripts/web-test.sh installs it)"; exit 1; }
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node bench.mjs "../../$BUILD"
