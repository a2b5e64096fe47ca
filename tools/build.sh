#!/usr/bin/env bash
# Configures and builds one configuration: tools/build.sh [release|asan|tsan|fuzz|web]
#   asan: the suite and the game under the address and undefined-behaviour
#         sanitizers, and the fuzz targets (clang, libFuzzer), into build-asan/
#   fuzz: the fuzz targets of tools/fuzz alone, optimised, into build-fuzz/
#   web: the browser page, with Debian's emscripten, into web/dist/
#        (index.html, vorlune.js, vorlune.wasm, vorlune.data)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/jobs.sh
jobs=$(vorlune_jobs)
# A compiler cache when the machine has one: the CI clone and the working
# trees share hits through paths relative to the folder above the checkout.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Debug information: line tables by default (-g1), which is what the
# sanitizers' reports and a backtrace need, at a third less compile time for
# the test files than full information; VORLUNE_DEBUG_INFO=full for a
# debugger that shows variables.
case "${VORLUNE_DEBUG_INFO:-lines}" in
  full)  g=-g ;;
  lines) g=-g1 ;;
  *) echo "VORLUNE_DEBUG_INFO is full or lines" >&2; exit 2 ;;
esac
debug=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" "-DCMAKE_CXX_FLAGS_DEBUG=$g")
kind="${1:-release}"
target=()
case "$kind" in
  release) dir=build;      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUNE_WERROR=ON "${debug[@]}") ;;
  # The suite and the game it starts, and the fuzz targets from the same
  # objects: clang, every file instrumented for the fuzzer and sanitized, so
  # that CI builds the game once for the sanitizers instead of twice. The
  # tools and the bench are built (and kept compiling) by the normal
  # configuration.
  asan)    dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 -DVORLUNE_WERROR=ON
                                  -DVORLUNE_FUZZ=ON "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only")
           target=(--target vorlune_tests vorlune vorlune_fuzz_targets) ;;
  # The thread sanitizer is for the ad network's thread: only the ad tests
  # are built (and CI runs only them), not the whole suite, app and tools.
  # At -O1, which the sanitizer's guide suggests: the same races are seen and
  # the build is quicker than at -O2.
  tsan)    dir=build-tsan; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLUNE_WERROR=ON -DVORLUNE_TSAN=ON
                                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 $g -DNDEBUG"
                                  "-DVORLUNE_TEST_FILTER=/tests/(ads/|platform/simulated_reward_video_sdk_test)")
           target=(--target vorlune_tests) ;;
  # The fuzz targets alone, for long fuzzing runs (tools/fuzz/run.sh): -O1,
  # which keeps most of -O2's speed under the sanitizers for less compile
  # time; line tables only, enough for the sanitizers' reports.
  fuzz)    dir=build-fuzz; flags=(-DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only"
                                  -DCMAKE_CXX_COMPILER=clang++-14 -DVORLUNE_WERROR=ON -DVORLUNE_FUZZ=ON -DVORLUNE_TESTS=OFF)
           target=(--target vorlune_fuzz_targets) ;;
  web)
    # Debian's emscripten runs its node tools with the packaged modules.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DVORLUNE_WERROR=ON -DVORLUNE_TESTS=OFF >/dev/null
    cmake --build build-web -j"$jobs"
    exit 0 ;;
  *) echo "usage: tools/build.sh [release|asan|tsan|fuzz|web]" >&2; exit 2 ;;
esac
# A build folder configured for another compiler (build-asan was gcc's once)
# starts again: CMake cannot change the compiler of a configured folder.
want_cxx=c++
for f in "${flags[@]}"; do case "$f" in -DCMAKE_CXX_COMPILER=*) want_cxx="${f#*=}" ;; esac; done
if [ -f "$dir/CMakeCache.txt" ]; then
  have_cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$(basename "$have_cxx")" = "$want_cxx" ] || rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
cmake -S . -B "$dir" "${flags[@]}" "${launcher[@]}" >/dev/null
# The build runs the test binary to list its tests. A thread-sanitized binary
# runs with address-space randomisation off: some kernels randomise more than
# the sanitizer's memory layout allows.
run=()
if [ "$kind" = tsan ] && setarch "$(uname -m)" -R true 2>/dev/null; then run=(setarch "$(uname -m)" -R); fi
"${run[@]}" cmake --build "$dir" -j"$jobs" "${target[@]}"
