#!/usr/bin/env bash
# Checks that recordings replay alike on other builds than the test build: an
# -O3 -march=x86-64-v3 build and an ARM64 build (Debian's cross compiler, run
# under qemu-user) each replay the corpus in tests/replays/ to its hashes and
# give every bit of the maths table; the native builds also play long endless
# runs with the autoplayer on several seeds and must end in the same hash.
# Only the program and its libraries are built: no tests, bench, JNI or SDL.
#
# Usage: scripts/cross-replay.sh [TEST_BUILD]   (default build-asan; its
#        assets/ and its program are used). YF_CROSS_REPLAY=0 skips it all,
#        YF_CROSS_ARM64=0 skips the ARM64 build.
#
# Another build plugs in with one line at the end of the checks below,
#     check_build NAME PROGRAM [RUNNER...]
# e.g. for the web build's node program:
#     check_build web build-web/app/yarrowfell-replay.js node
# The program (run as RUNNER... PROGRAM ARGS) must take --check-maths and
# --replay FILE like yarrowfell, exit 0 when they agree and print the
# "replay: the same as the recording" line. long_runs NAME PROGRAM [RUNNER...]
# adds its hashes of the long runs to the comparison (it needs --autoplay,
# --record, --frames, --seed and --scene as well).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${YF_CROSS_REPLAY:-1}" = "0" ]; then
  echo "cross-replay: skipped (YF_CROSS_REPLAY=0)"
  exit 0
fi

TEST_BUILD=${1:-build-asan}
JOBS=${YF_JOBS:-$(nproc)}
CORPUS=tests/replays
LONG_FRAMES=60000
LONG_SEEDS=(7 2026 1099511627783)
LIMIT=600  # seconds any one run may take before it counts as a failure

export YF_ASSET_DIR
YF_ASSET_DIR=$(cd "$TEST_BUILD/assets" && pwd)
WORK=$(mktemp -d)
# The game's log files stay in the scratch folder, not in the state folder of whoever runs this.
export XDG_STATE_HOME="$WORK/state"
trap 'rm -rf "$WORK"' EXIT
failures=0

# Builds the program alone into DIR with the given CMake arguments.
build_program() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_BUILD_TESTS=OFF \
    -DYF_BUILD_BENCH=OFF -DYF_WITH_SDL=OFF -DYF_WITH_JNI=OFF -DYF_BUILD_ASSETS=OFF "$@" \
    >"$WORK/configure.log" || { cat "$WORK/configure.log"; return 1; }
  cmake --build "$dir" --target yarrowfell -j "$JOBS" >"$WORK/build.log" ||
    { tail -50 "$WORK/build.log"; return 1; }
}

# check_build NAME PROGRAM [RUNNER...]: the maths table and every recording
# of the corpus; each difference is reported and counted.
check_build() {
  local name=$1 program=$2
  shift 2
  local runner=("$@") bad=0 count=0 rec out
  if ! timeout "$LIMIT" "${runner[@]}" "$program" --check-maths >"$WORK/out.txt" 2>&1; then
    echo "cross-replay: $name: its maths differs from every other build's:"
    cat "$WORK/out.txt"
    bad=$((bad + 1))
  fi
  for rec in "$CORPUS"/*.rec; do
    count=$((count + 1))
    if ! timeout "$LIMIT" "${runner[@]}" "$program" --replay "$rec" >"$WORK/out.txt" 2>&1 ||
      ! grep -q '^replay: the same as the recording' "$WORK/out.txt"; then
      out=$(grep -E '^(hash|replay|yarrowfell):' "$WORK/out.txt" | tr '\n' ' ')
      echo "cross-replay: $name: $rec does not replay to its hash: $out"
      bad=$((bad + 1))
    fi
  done
  echo "cross-replay: $name: $count recordings replayed, $bad problems"
  failures=$((failures + bad))
}

# long_runs NAME PROGRAM [RUNNER...]: endless mode played by the autoplayer for
# LONG_FRAMES frames on each seed; the final hashes go to $WORK/long-NAME.
long_runs() {
  local name=$1 program=$2
  shift 2
  local runner=("$@") seed hash
  : >"$WORK/long-$name"
  for seed in "${LONG_SEEDS[@]}"; do
    if timeout "$LIMIT" "${runner[@]}" "$program" --headless --scene endless --autoplay \
      --seed "$seed" --frames "$LONG_FRAMES" --record "$WORK/long-$name-$seed.rec" \
      >"$WORK/out.txt" 2>&1; then
      hash=$(sed -n 's/^hash: //p' "$WORK/out.txt")
    else
      hash="failed"
    fi
    echo "$seed ${hash:-none}" >>"$WORK/long-$name"
  done
}

# --- The -O3 x86-64-v3 build: GCC fuses multiply-adds there unless told not to.
build_program build-cross-v3 "-DCMAKE_CXX_FLAGS=-O3 -march=x86-64-v3" \
  "-DCMAKE_C_FLAGS=-O3 -march=x86-64-v3"
check_build "O3 x86-64-v3" build-cross-v3/app/yarrowfell

# --- ARM64 under qemu-user.
if [ "${YF_CROSS_ARM64:-1}" != "0" ]; then
  if ! command -v aarch64-linux-gnu-g++ >/dev/null || ! command -v qemu-aarch64 >/dev/null; then
    echo "cross-replay: the ARM64 check needs g++-aarch64-linux-gnu, qemu-user and" \
      "libsqlite3-dev:arm64 (scripts/install-deps.sh installs them); YF_CROSS_ARM64=0 skips it"
    exit 1
  fi
  build_program build-cross-arm64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake"
  check_build "ARM64 (qemu)" build-cross-arm64/app/yarrowfell qemu-aarch64 -L /usr/aarch64-linux-gnu
fi

# --- Long runs: the test build and the x86-64-v3 build play them; ARM64
# replays the recording the v3 build made (playing them under qemu as well
# would cost minutes for little more).
long_runs test "$TEST_BUILD/app/yarrowfell"
long_runs v3 build-cross-v3/app/yarrowfell
if ! diff -u "$WORK/long-test" "$WORK/long-v3" >"$WORK/long.diff"; then
  echo "cross-replay: long endless runs end differently in the test build and the v3 build:"
  cat "$WORK/long.diff"
  failures=$((failures + 1))
elif grep -q -E ' (failed|none)$' "$WORK/long-test"; then
  echo "cross-replay: a long endless run did not finish:"
  cat "$WORK/long-test"
  failures=$((failures + 1))
else
  echo "cross-replay: long endless runs ($LONG_FRAMES frames, seeds ${LONG_SEEDS[*]}) end alike:" \
    "$(cut -d' ' -f2 "$WORK/long-test" | tr '\n' ' ')"
  if [ "${YF_CROSS_ARM64:-1}" != "0" ]; then
    local_bad=0
    for seed in "${LONG_SEEDS[@]}"; do
      if ! timeout "$LIMIT" qemu-aarch64 -L /usr/aarch64-linux-gnu build-cross-arm64/app/yarrowfell \
        --replay "$WORK/long-v3-$seed.rec" >"$WORK/out.txt" 2>&1; then
        echo "cross-replay: ARM64 replays the long run of seed $seed differently:" \
          "$(grep -E '^(hash|replay):' "$WORK/out.txt" | tr '\n' ' ')"
        local_bad=$((local_bad + 1))
      fi
    done
    echo "cross-replay: ARM64 replayed the long runs, $local_bad differ"
    failures=$((failures + local_bad))
  fi
fi

if [ "$failures" != 0 ]; then
  echo "cross-replay: $failures differences between builds"
  exit 1
fi
echo "cross-replay: every build agrees"
