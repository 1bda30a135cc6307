#!/usr/bin/env bash
# The web build's CI step: builds the site (scripts/web.sh), installs the
# browser test tools (Debian's chromium, firefox-esr, webkit2gtk-driver and
# xvfb; puppeteer-core, selenium-webdriver and pngjs from tests/web's lock
# file) and runs tests/web in the three engines: the page in phone emulation
# against the native program's frames, keyboard and gamepad play, and native
# recordings replayed in the wasm build. The native build
# ($YF_WEB_NATIVE_BUILD, default build/) gives the assets, the reference
# program and the shared boards server that the page posts to in
# boards.test.mjs. YF_WEB_ENGINES=chromium,firefox,webkit (the default)
# picks engines; YF_WEB_TESTS=0 skips the step.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${YF_WEB_TESTS:-1}" = "0" ]; then
  echo "web-test.sh: skipped (YF_WEB_TESTS=0)"
  exit 0
fi
export YF_WEB_NATIVE_BUILD=${YF_WEB_NATIVE_BUILD:-build}

scripts/web.sh

need=()
command -v chromium > /dev/null || need+=(chromium)
command -v firefox-esr > /dev/null || need+=(firefox-esr)
[ -x /usr/bin/WebKitWebDriver ] || need+=(webkit2gtk-driver)
command -v Xvfb > /dev/null || need+=(xvfb)
command -v npm > /dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "web-test.sh: installing ${need[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# The reference program, and the shared boards server the page posts to
# (tests/web/boards.test.mjs starts it with its own redis-server; a native
# build without the server's libraries skips that file, saying so).
cmake --build "$YF_WEB_NATIVE_BUILD" --target yarrowfell -j "${YF_JOBS:-$(nproc)}"
tests=(browser.test.mjs replay.test.mjs controls.test.mjs page.test.mjs saves.test.mjs drawing.test.mjs serve.test.mjs)
if cmake --build "$YF_WEB_NATIVE_BUILD" --target yarrowfell-boards -j "${YF_JOBS:-$(nproc)}" > /dev/null 2>&1 &&
   command -v redis-server > /dev/null; then
  tests+=(boards.test.mjs)
else
  echo "web-test.sh: no yarrowfell-boards or redis-server in $YF_WEB_NATIVE_BUILD: the shared boards page test is skipped" >&2
fi

cd tests/web
# The exact tool versions of the lock file; nothing else is fetched.
npm ci --no-audit --no-fund --loglevel=error
node --test "${tests[@]}"
