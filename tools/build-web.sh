#!/usr/bin/env bash
# Builds the game for the browser into build-web/ with Debian's Emscripten:
# zlib and libzip for wasm (once, cached: tools/web/build_wasm_libs.sh), then
# the game's libraries and programs. The resource archive and the sounds are
# the desktop build's (build/, or the build named by VASKAR_DESKTOP_BUILD):
# run tools/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake > /dev/null; then
  echo "build-web.sh: Emscripten is missing; tools/build.sh installs it" >&2
  exit 1
fi
desktop="$(realpath "${VASKAR_DESKTOP_BUILD:-build}")"
if [ ! -f "$desktop/resources/vaskar-resources.zip" ]; then
  echo "build-web.sh: $desktop holds no resource archive; run tools/build.sh first" >&2
  exit 1
fi
# Debian's node may not find Debian's acorn, which Emscripten's tools need.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
libs="$(bash tools/web/build_wasm_libs.sh)"

if [ ! -f build-web/CMakeCache.txt ]; then
  # emcmake's own emulator flag is one newer node refuses, and CMake would
  # then take every type's size for 9.
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DVASKAR_WASM_LIBS="$libs" -DVASKAR_ASSETS_FROM="$desktop"
fi
if ! grep -qxF "VASKAR_WASM_LIBS:PATH=$libs" build-web/CMakeCache.txt; then
  cmake -B build-web -DVASKAR_WASM_LIBS="$libs"  # new versions of the libraries
fi
cmake --build build-web -j2
