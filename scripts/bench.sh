#!/usr/bin/env bash
# Builds the benchmarks in a release tree (build-bench) with the generated
# assets and runs each of them, then prints the figures as shares of the
# 16.7 ms frame budget with the machine they came from.
# Usage: scripts/bench.sh [extra Google Benchmark arguments]
# YF_JOBS limits the build's parallel jobs (default: every core). Every
# benchmark runs pinned to one core with taskset (YF_BENCH_CPU, default the
# last one); the load average is printed before and after. With a
# display (without one it starts Xvfb, whose Mesa GL gives SDL's opengl
# renderer) the SDL benchmark also measures the accelerated renderer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
BUILD=${YF_BENCH_BUILD:-build-bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_BUILD_TESTS=OFF \
  -DYF_WITH_JNI=OFF >/dev/null
targets=(assets)
for src in bench/*Bench.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$BUILD" -j "${YF_JOBS:-$(nproc)}" --target "${targets[@]}" yarrowfell \
  yarrowfell-replay yarrowfell-boards-load

export YF_ASSET_DIR="$PWD/$BUILD/assets"
OUT="$BUILD/bench-results"
CPU=${YF_BENCH_CPU:-$(($(nproc) - 1))}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$CPU")
LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
rm -rf "$OUT"
mkdir -p "$OUT"
for t in "${targets[@]:1}"; do
  [ -x "$BUILD/bench/$t" ] || { echo "bench.sh: $t was not built (SDL2 missing?)"; continue; }
  echo "== $t"
  run=()
  # The accelerated SDL rows need a display: Xvfb with Mesa's GL gives one.
  if [[ "$t" == Sdl* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1024x768x24")
  fi
  # One benchmark a process, so that one that can not run (no display, a
  # renderer that failed) costs its own row only.
  for b in $("$BUILD/bench/$t" --benchmark_list_tests 2>/dev/null); do
    "${run[@]}" "${pin[@]}" "$BUILD/bench/$t" --benchmark_filter="^${b}\$" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=console \
      --benchmark_out="$OUT/$t.${b//\//_}.json" --benchmark_out_format=json \
      "$@" 2>>"$OUT/$t.log" || echo "bench.sh: $b did not finish (see $OUT/$t.log)"
  done
done

# The window's peak memory: 600 frames of an autoplayed endless battle on
# SDL's software renderer, offscreen, three rounds.
echo
echo "== peak resident memory, yarrowfell --window --scene endless --autoplay --frames 600 (offscreen)"
for round in 1 2 3; do
  SDL_VIDEODRIVER=offscreen "${pin[@]}" /usr/bin/time -f "round $round: %M KiB peak, %e s" \
    "$BUILD/app/yarrowfell" --window --scene endless --autoplay --frames 600 \
    --save "$OUT/rss-save.db" >/dev/null 2>"$OUT/rss.$round.log" || true
  tail -n 1 "$OUT/rss.$round.log"
done

# Replays per second per core against the whole processor time of the
# server and its workers: a fresh worker process for every replay, then
# long-lived ones, in the same sitting, each on two pinned cores.
if command -v redis-server >/dev/null; then
  cores="$CPU"
  [ "$CPU" -gt 0 ] && cores="$((CPU - 1)),$CPU"
  for per in 1 1000; do
    echo
    echo "== yarrowfell-boards-load, --replays-per-worker $per (cores $cores)"
    taskset -c "$cores" "$BUILD/server/bench/yarrowfell-boards-load" --posts 200 --clients 16 \
      --fresh-runs 24 --workers 2 --replays-per-worker "$per" 2>"$OUT/load.$per.log" |
      grep -E "calibration|whole CPU|per second per core|own CPU only" || echo "bench.sh: the load run failed (see $OUT/load.$per.log)"
  done
else
  echo "bench.sh: redis-server is missing; the replay capacity rows are left out"
fi

# The web build's rows (wasm under node against native, the page's frame,
# download sizes) come from scripts/web-bench.sh, which needs emscripten and
# Chromium: YF_BENCH_WEB=1 runs it here too.
if [ "${YF_BENCH_WEB:-0}" = 1 ]; then
  YF_BENCH_BUILD="$BUILD" scripts/web-bench.sh
fi
# The node replay of the whole corpus against native, each runner timing its
# own frames, summed: V8's default tiering, TurboFan from the start and
# Liftoff only (needs the web build, which web-bench.sh made).
corpus() {
  local total=0 frames=0 out ms fr rec
  for rec in tests/replays/*.rec; do
    out=$("${pin[@]}" "$@" --replay "$rec" --assets "$BUILD/assets" 2>&1) || true
    grep -q "^replay: the same as the recording" <<<"$out" || echo "bench.sh: $rec did not replay to its hash"
    ms=$(sed -n 's/^time: \([0-9]*\) frames in \([0-9.]*\) ms.*/\2/p' <<<"$out")
    fr=$(sed -n 's/^time: \([0-9]*\) frames in.*/\1/p' <<<"$out")
    total=$(python3 -c "print(round($total + ${ms:-0}, 3))")
    frames=$((frames + ${fr:-0}))
  done
  echo "$frames frames in $total ms"
}
if [ "${YF_BENCH_WEB:-0}" = 1 ]; then
  WEB_REPLAY=${YF_WEB_BUILD:-build-web}/app/yarrowfell-replay.js
  echo
  echo "== the replay corpus, native and wasm under node (summed frame times)"
  echo "native:                $(corpus "$BUILD/app/yarrowfell-replay")"
  echo "node, default tiering: $(corpus node --no-experimental-fetch "$WEB_REPLAY")"
  echo "node, TurboFan only:   $(corpus node --no-experimental-fetch --no-liftoff "$WEB_REPLAY")"
  echo "node, Liftoff only:    $(corpus node --no-experimental-fetch --liftoff --no-wasm-tier-up "$WEB_REPLAY")"
fi
if [ "${YF_BENCH_WEB:-0}" = 1 ]; then
  long="$OUT/endless-14400.rec"
  "$BUILD/app/yarrowfell" --headless --autoplay --scene endless --seed 3 --frames 14400 \
    --record "$long" --assets "$BUILD/assets" >/dev/null 2>&1
  perframe() { "${pin[@]}" "$@" --replay "$long" --assets "$BUILD/assets" 2>&1 | grep '^time'; }
  echo "== an endless run of 14,400 frames"
  echo "native:                $(perframe "$BUILD/app/yarrowfell-replay")"
  echo "node, default tiering: $(perframe node --no-experimental-fetch "$WEB_REPLAY")"
  echo "node, TurboFan only:   $(perframe node --no-experimental-fetch --no-liftoff "$WEB_REPLAY")"
fi

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'),"\
" load average $LOAD_BEFORE before, $(cut -d' ' -f1-3 /proc/loadavg) after;"\
" pinned: ${pin[*]:-no (taskset missing)}; build: $BUILD, Release"
python3 - "$OUT" <<'PY'
import json, pathlib, sys
budget_ms = 1000.0 / 60.0
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
rows = []
for f in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    try:
        found = json.loads(f.read_text())["benchmarks"]
    except (ValueError, KeyError):
        continue  # a benchmark that stopped half way (said above)
    for b in found:
        if b.get("aggregate_name") != "median":
            continue
        ms = b["real_time"] * scale[b["time_unit"]]
        rows.append((b["run_name"].split("/iterations")[0], ms, b))
# Every figure also as a multiple of the 960 KB frame copy timed in the same
# process (copy_us), with what the frame drew, its busy slots and its heap
# allocations where the benchmark counts them.
print(f"{'benchmark (median of 5)':44} {'time':>11} {'of 16.7ms':>9} {'copy us':>8} "
      f"{'x copy':>8} {'main x':>7} {'busy':>5} {'allocs':>6} {'calls':>6} {'blended px':>10}")
def num(b, key, fmt):
    return format(b[key], fmt) if key in b else "-"
for name, ms, b in rows:
    shown = f"{ms * 1000:8.2f} us" if ms < 1 else f"{ms:8.2f} ms"
    copy_us = b.get("copy_us")
    ratio = b.get("frame_x_copy", b.get("x_copy"))
    if ratio is None and copy_us:
        ratio = ms * 1000.0 / copy_us
    allocs = b.get("allocs_per_frame", b.get("allocs_per_step"))
    print(f"{name:44} {shown:>11} {ms / budget_ms:9.3%} "
          f"{(format(copy_us, '8.1f') if copy_us else '-'):>8} "
          f"{(format(ratio, '8.2f') if ratio is not None else '-'):>8} "
          f"{num(b, 'main_x_copy', '7.1f'):>7} {num(b, 'busy_slots', '5.1f'):>5} "
          f"{(format(allocs, '6.1f') if allocs is not None else '-'):>6} "
          f"{num(b, 'draw_calls', '6.0f'):>6} {num(b, 'px_blended', '10.0f'):>10}")
PY
