#!/usr/bin/env bash
# Sets everything up and starts the game: the game window where there is a
# display, a short headless run with a message otherwise. Extra arguments go
# to the game (for example --scale 3, --fullscreen, --lang ja).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

BUILD=${YF_BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$BUILD" -j "$(nproc)"

GAME="$BUILD/app/yarrowfell"
ASSETS=(--assets "$BUILD/assets")   # given first, so a later --assets wins

if [ ! -x "$GAME" ]; then
  echo "play.sh: the build made no $GAME program." >&2
  exit 1
fi

has_window_support() {
  # The window needs the SDL backend compiled in; a build without the SDL
  # development packages makes a headless-only program.
  ldd "$GAME" 2>/dev/null | grep -q 'libSDL2'
}

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if has_window_support; then
    exec "$GAME" --window "${ASSETS[@]}" "$@"
  fi
  echo "play.sh: this build of yarrowfell has no window support (SDL2 packages missing?)."
else
  echo "play.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)."
fi
echo "play.sh: running 10 seconds of the game headless instead; on a desktop this opens the game window."
exec "$GAME" --headless --frames 600 "${ASSETS[@]}" "$@"
