#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (index.html, the .js,
# the .wasm, the packed assets, manifest, service worker, icons) with
# Debian's emscripten, installing what is missing first. The assets come
# from a native build (build/, or $YF_WEB_NATIVE_BUILD), made if needed.
# Usage: scripts/web.sh [--serve [PORT]]   (--serve: play on http://127.0.0.1:PORT/)
set -euo pipefail
cd "$(dirname "$0")/.."

SERVE=0
PORT=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      SERVE=1
      if [[ "${2:-}" =~ ^[0-9]+$ ]]; then PORT=$2; shift; fi
      ;;
    -h|--help)
      sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown argument '$1' (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done

JOBS=${YF_JOBS:-$(nproc)}
NATIVE=${YF_WEB_NATIVE_BUILD:-build}
WEB=${YF_WEB_BUILD:-build-web}

# A native build to make the assets with: configuring one needs the whole
# project's packages; with one there, only the web build's own are checked.
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  scripts/install-deps.sh
fi

# What only the web build needs: emscripten, node to link and serve, and
# fontTools to cut the fonts down to the glyphs the game uses.
need=()
command -v emcc > /dev/null || need+=(emscripten)
command -v node > /dev/null || need+=(nodejs)
command -v pyftsubset > /dev/null || need+=(fonttools)
if [ ${#need[@]} -gt 0 ]; then
  echo "web.sh: installing ${need[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# The assets: the native asset generator writes them (only that target is built).
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$NATIVE" --target assets -j "$JOBS"
NATIVE_ASSETS=$(cd "$NATIVE/assets" && pwd)

# The page's copy of the assets, its outline font cut to the characters of
# the game's own texts (platform/web/font-text.py); the dot font, which the
# ranking panel draws the shared boards' names in, stays whole.
mkdir -p "$WEB"
ASSETS=$(cd "$WEB" && pwd)/assets
if [ ! -f "$ASSETS/.web.stamp" ] || [ "$NATIVE_ASSETS/.assetgen.stamp" -nt "$ASSETS/.web.stamp" ] ||
   [ platform/web/font-text.py -nt "$ASSETS/.web.stamp" ] || [ "$0" -nt "$ASSETS/.web.stamp" ]; then
  rm -rf "$ASSETS"
  cp -a "$NATIVE_ASSETS" "$ASSETS"
  python3 platform/web/font-text.py Classes engine platform/hostui app jni > "$WEB/font-text.txt"
  pyftsubset "$NATIVE_ASSETS/fonts/arial.ttf" --text-file="$WEB/font-text.txt" \
    --output-file="$ASSETS/fonts/arial.ttf" --no-hinting --notdef-outline --layout-features='*'
  touch "$ASSETS/.assetgen.stamp" "$ASSETS/.web.stamp"
fi

# emscripten's linker runs JavaScript that needs Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f "$WEB/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$WEB" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYF_WEB_ASSETS="$ASSETS" > /dev/null
else
  cmake "$WEB" -DYF_WEB_ASSETS="$ASSETS" > /dev/null
fi
cmake --build "$WEB" --target yarrowfell yarrowfell-replay -j "$JOBS"

SITE="$WEB/site"
rm -rf "$SITE"
mkdir -p "$SITE"
cp "$WEB/app/yarrowfell.js" "$WEB/app/yarrowfell.wasm" "$WEB/app/yarrowfell.data" "$SITE/"
cp platform/web/site/index.html platform/web/site/page.js platform/web/site/manifest.webmanifest "$SITE/"
node platform/web/make-icons.mjs "$ASSETS/icon" "$SITE"
# A new build is a new offline copy: the service worker's cache is named after it.
BUILD_ID=$(cat "$SITE"/* platform/web/site/sw.js | sha256sum | cut -c1-16)
sed "s/@BUILD@/$BUILD_ID/" platform/web/site/sw.js > "$SITE/sw.js"
echo "web.sh: site built in $SITE (build $BUILD_ID)"

if [ "$SERVE" = "1" ]; then
  exec node platform/web/serve.mjs "$SITE" "$PORT"
fi
