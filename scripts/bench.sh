#!/usr/bin/env bash
# Builds the benchmarks in a release tree (build-bench) with the generated
# assets and runs each of them, then prints the figures as shares of the
# 16.7 ms frame budget with the machine they came from.
# Usage: scripts/bench.sh [extra Google Benchmark arguments]
# YF_JOBS limits the build's parallel jobs (default: every core). With a
# display (or under xvfb-run with Mesa) the SDL benchmark also measures the
# accelerated renderer; without one those rows say they were skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
BUILD=${YF_BENCH_BUILD:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_BUILD_TESTS=OFF \
  -DYF_WITH_JNI=OFF >/dev/null
targets=(assets)
for src in bench/*Bench.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$BUILD" -j "${YF_JOBS:-$(nproc)}" --target "${targets[@]}"

export YF_ASSET_DIR="$PWD/$BUILD/assets"
OUT="$BUILD/bench-results"
mkdir -p "$OUT"
for t in "${targets[@]:1}"; do
  [ -x "$BUILD/bench/$t" ] || { echo "bench.sh: $t was not built (SDL2 missing?)"; continue; }
  echo "== $t"
  "$BUILD/bench/$t" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=console --benchmark_out="$OUT/$t.json" --benchmark_out_format=json \
    "$@" 2>"$OUT/$t.log"
done

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'),"\
" load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$OUT" <<'PY'
import json, pathlib, sys
budget_ms = 1000.0 / 60.0
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
rows = []
for f in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    for b in json.loads(f.read_text())["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        ms = b["real_time"] * scale[b["time_unit"]]
        rows.append((b["run_name"], ms))
print(f"{'benchmark (median of 5)':40} {'time':>12} {'of 16.7 ms':>11}")
for name, ms in rows:
    shown = f"{ms * 1000:9.1f} us" if ms < 1 else f"{ms:9.2f} ms"
    print(f"{name:40} {shown:>12} {ms / budget_ms:10.3%}")
PY
