#!/usr/bin/env bash
# Sets everything up and starts the game: a window where there is a display,
# a short headless run otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=${YF_BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD" -j "$(nproc)"

GAME="$BUILD/app/yarrowfell"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$GAME" --help 2>/dev/null | grep -q -- '--window'; then
  exec "$GAME" --window "$@"
fi
echo "No display found (or no window support built): running 10 seconds of the game headless."
exec "$GAME" --headless --frames 600 "$@"
