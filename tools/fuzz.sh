#!/usr/bin/env bash
# Fuzzes the readers of outside bytes with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer: the resource archive, picture decoding, the
# headless player's scripts and the sound files' checks (fuzz/). Builds the
# targets with clang into build-fuzz/ (the gcc build in build/ is left
# alone), then runs each for SECONDS (default 25) from its seed corpus in
# fuzz/corpus/TARGET/, every input of which, the regressions of faults once
# found among them, is run first. New inputs the fuzzer finds stay in
# build-fuzz/corpus/; an input that fails is written to build-fuzz/crashes/
# and the run exits 1.
#
#   bash tools/fuzz.sh            # each target 25 s, for CI
#   bash tools/fuzz.sh 600        # each target ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-25}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || (($# > 1)); then
  echo "usage: bash tools/fuzz.sh [SECONDS]" >&2
  exit 2
fi
for tool in clang-14 clang++-14; do
  command -v "$tool" >/dev/null || { echo "fuzz.sh: $tool is missing; run tools/build.sh as root" >&2; exit 1; }
done

if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
nice -n 10 cmake --build build-fuzz -j2

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(pwd)/fuzz/ubsan.supp
mkdir -p build-fuzz/crashes
status=0
for target in resource_store picture_decoder script_reader sound_file_check; do
  mkdir -p "build-fuzz/corpus/$target"
  log="build-fuzz/$target.log"
  echo "fuzz.sh: $target for ${seconds} s"
  if nice -n 10 "build-fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/crashes/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
      >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true
  else
    status=1
    echo "fuzz.sh: $target failed; the input is in build-fuzz/crashes/, the log in $log:" >&2
    grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse|INITED)' "$log" | tail -60 >&2
  fi
done
exit $status
