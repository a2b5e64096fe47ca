#!/usr/bin/env bash
# The long monkey: tools/monkey.sh [STEPS per seed, default 50000] [SEEDS, default 4]
#                                  [FIRST seed, default 1] [BUILD dir, default build-asan]
# Builds the test binary of the sanitizer configuration (tools/build.sh asan
# when the folder is missing), then runs each seed in a process of its own, all
# at once (at most one per core), under the address and undefined-behaviour
# sanitizers. Each seed's output goes to BUILD/monkey/seed-N.log; the summary
# gives the steps run and the failures of every seed. Exits non-zero when any
# seed failed an invariant or the sanitizers reported something.
set -euo pipefail
cd "$(dirname "$0")/.."
steps="${1:-50000}"; seeds="${2:-4}"; first="${3:-1}"; dir="${4:-build-asan}"
if [ ! -d "$dir" ]; then bash tools/build.sh asan; fi
cmake --build "$dir" -j"$(nproc)" --target vorlune_tests >/dev/null
logs="$dir/monkey"; mkdir -p "$logs"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
pids=()
for ((s = first; s < first + seeds; ++s)); do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  VORLUNE_MONKEY_STEPS="$steps" VORLUNE_MONKEY_SEEDS=1 VORLUNE_MONKEY_SEED="$s" \
    "$dir/vorlune_tests" --gtest_filter='Monkey*' >"$logs/seed-$s.log" 2>&1 &
  pids+=($!)
done
status=0
for ((i = 0; i < ${#pids[@]}; ++i)); do
  s=$((first + i))
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  line=$(grep -h '^monkey:' "$logs/seed-$s.log" | tail -1 || true)
  echo "seed $s: ${line:-no summary (crashed?)} $result"
  if [ "$result" = FAILED ]; then
    grep -E "ERROR: |runtime error|Failure|step [0-9]+" "$logs/seed-$s.log" | head -5 | sed 's/^/    /'
  fi
done
exit $status
