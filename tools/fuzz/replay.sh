#!/usr/bin/env bash
# What CI runs: tools/fuzz/replay.sh [SECONDS per target, default 10]
# Replays the committed corpus of every target, then fuzzes each briefly in a
# scratch folder (the committed corpus is never changed). Expects the fuzz
# targets built: tools/build.sh fuzz, or tools/build.sh asan with
# VORLUNE_FUZZ_DIR=build-asan (as CI does). The targets run side by side,
# as many at once as there are cores (each may take up to 2.5 GB).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-10}"
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlune-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
cores=$(nproc)
mem_mb=$(awk '/MemAvailable/ {print int($2/1024)}' /proc/meminfo 2>/dev/null || echo 0)
at_once=$(( mem_mb / 2600 ))
[ "$at_once" -gt "$cores" ] && at_once=$cores
[ "$at_once" -lt 1 ] && at_once=1
one() {
  local t="$1" rc=0
  bash tools/fuzz/fuzz_one.sh "$t" 0 "$work/replay" || rc=1
  if [ "$seconds" -gt 0 ]; then bash tools/fuzz/fuzz_one.sh "$t" "$seconds" "$work/fuzz" || rc=1; fi
  [ $rc -eq 0 ] || touch "$work/failed-$t"
}
for src in tools/fuzz/*.cpp; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  one "$(basename "$src" .cpp)" &
done
wait
if compgen -G "$work/failed-*" >/dev/null; then
  out="${VORLUNE_FUZZ_DIR:-build-fuzz}/findings"
  mkdir -p "$out" && cp -r "$work"/*/findings/. "$out"/ 2>/dev/null || true
  echo "fuzzing found faults; the inputs are in $out" >&2
  exit 1
fi
