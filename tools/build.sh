#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), then configures and
# builds the game, its generated pictures and sounds, and its tests into
# build/. Running it again with nothing changed does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libmpg123-dev libsdl2-ttf-dev libfontconfig-dev
  libcairo2-dev libturbojpeg0-dev libpng-dev libsndfile1-dev libzip-dev libstb-dev fonts-dejavu-core fonts-dancingscript fonts-breip povray libxxhash-dev xdg-utils
  libfluidsynth-dev musescore-general-soundfont-small libebur128-dev
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14 clang-format-14
  emscripten nodejs dpkg-dev woff2
  xvfb openbox xdotool imagemagick python3 chromium desktop-file-utils appstream lintian file
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "build.sh: these packages are missing; run as root to install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "build.sh: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)"
# The game for the browser, into build-web/ (zlib and libzip for wasm are
# built once per version, into the user's cache folder).
bash tools/build-web.sh
