#!/usr/bin/env bash
# Builds the game, its tests and the asset generators with AddressSanitizer
# and UndefinedBehaviorSanitizer into build-asan/, then runs the whole suite
# there. Any report of a memory error, a leak or undefined behaviour fails
# the run. Words given are passed on to ctest (e.g. -R script).
#
# After tools/build.sh, the pictures, renders and sounds are copied from
# build/ rather than made again (the generators' own tests still run under
# the sanitizers); with no build/ they are made here, by the sanitized
# generators.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$(pwd)

flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
# Where the generators make the assets here, they run under the same
# options, so their errors stop the build.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$tree/tools/sanitizers/lsan.supp
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The games played in an X server draw with SDL's software renderer here.
# With SDL's OpenGL renderer, Mesa's software driver (swrast_dri.so) keeps
# 112 bytes of its own state that it never frees; SDL unloads the driver at
# exit, after which LeakSanitizer can no longer name the library, so no
# suppression can match it. Our drawing code is the same under both.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

assets=()
if [ -f build/resources/pictures.stamp ] && [ -f build/resources/renders.stamp ] && [ -d build/Sound ]; then
  assets=(-DVASKAR_ASSETS_FROM="$tree/build")
fi
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" "${assets[@]}"
elif [ ${#assets[@]} -gt 0 ]; then
  cmake -S . -B build-asan "${assets[@]}" >/dev/null
fi
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j2 -E '^(benchmarks_run|web_.*)$' "$@"
# The benchmarks run the default renderer as well, on purpose, and with it
# Mesa's leak above: for them leaks are not checked; every other error is.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -R '^benchmarks_run$'
