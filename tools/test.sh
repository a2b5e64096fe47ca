#!/usr/bin/env bash
# Installs what is missing, checks the includes keep to the layers
# (tools/check_layers.sh), builds the normal and the sanitizer configuration,
# and runs the whole test suite on both (under a virtual display for the
# window tests); then builds the ad tests alone with the thread sanitizer and
# runs those whose names start with "Ads" (the ad network reports from a
# thread of its own); then builds the page and runs its test in Chromium;
# last it replays the fuzz targets' corpus and fuzzes each briefly (the
# targets are built with the sanitized suite, from the same objects).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The layers first: a wrong include fails in a second, before any build.
bash tools/check_layers.sh
# Test processes at once: VORLUNE_TEST_JOBS, or the cores.
tjobs="${VORLUNE_TEST_JOBS:-$(nproc)}"
# Each stage says when it starts, in seconds since the start, so that a slow
# run shows where its time went.
SECONDS=0
for kind in release asan tsan web; do echo "== build: $kind (at ${SECONDS} s) =="; bash tools/build.sh "$kind"; done
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The monkey at the size that fits CI in both builds (docs/reliability.md
# gives the long run).
export VORLUNE_MONKEY_STEPS="${VORLUNE_MONKEY_STEPS:-2000}" VORLUNE_MONKEY_SEEDS="${VORLUNE_MONKEY_SEEDS:-3}"
run() { (cd "$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$tjobs"); }
echo "== tests (release) (at ${SECONDS} s) =="
# The bot's play-throughs at a few dozen games in the release pass.
VORLUNE_BOT_RUNS="${VORLUNE_BOT_RUNS:-12}" run build
echo "== tests (address + undefined sanitizers) (at ${SECONDS} s) =="; run build-asan
echo "== ad tests (thread sanitizer) (at ${SECONDS} s) =="
# Address-space randomisation off: some kernels randomise more than the
# thread sanitizer's memory layout allows.
norand=()
setarch "$(uname -m)" -R true 2>/dev/null && norand=(setarch "$(uname -m)" -R)
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "${norand[@]}" ctest --output-on-failure -j"$tjobs" -R '^Ads')
echo "== tests (the page in Chromium) (at ${SECONDS} s) =="; (cd web && node --test tests/)
echo "== fuzz targets: corpus replay and a short fuzz (at ${SECONDS} s) =="
VORLUNE_FUZZ_DIR=build-asan bash tools/fuzz/replay.sh 10
echo "== all passed in ${SECONDS} s =="
