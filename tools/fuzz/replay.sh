#!/usr/bin/env bash
# What CI runs: tools/fuzz/replay.sh [SECONDS per target, default 10]
# Replays the committed corpus of every target, then fuzzes each briefly in a
# scratch folder (the committed corpus is never changed). Expects the fuzz
# configuration built (tools/build.sh fuzz).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-10}"
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlune-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for src in tools/fuzz/*.cpp; do
  t=$(basename "$src" .cpp)
  bash tools/fuzz/fuzz_one.sh "$t" 0 "$work/replay" || status=1
  if [ "$seconds" -gt 0 ]; then bash tools/fuzz/fuzz_one.sh "$t" "$seconds" "$work/fuzz" || status=1; fi
done
if [ $status -ne 0 ]; then
  mkdir -p build-fuzz/findings && cp -r "$work"/*/findings/. build-fuzz/findings/ 2>/dev/null || true
  echo "fuzzing found faults; the inputs are in build-fuzz/findings" >&2
fi
exit $status
