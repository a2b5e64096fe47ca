#!/usr/bin/env bash
# A longer fuzzing run: tools/fuzz/run.sh [SECONDS per target, default 300]
# Builds the fuzz configuration (clang, libFuzzer, address and undefined-
# behaviour sanitizers) and fuzzes every target in turn. What the run learns
# stays in build-fuzz/run/corpus, so the next run starts from there; crashes
# go to build-fuzz/run/findings. To keep an input for good, copy it into
# tools/fuzz/corpus/TARGET (after `fuzz_TARGET -merge=1` for a large set).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-300}"
bash tools/build.sh fuzz
status=0
for src in tools/fuzz/*.cpp; do
  t=$(basename "$src" .cpp)
  bash tools/fuzz/fuzz_one.sh "$t" "$seconds" build-fuzz/run || status=1
done
exit $status
