#!/usr/bin/env bash
# Runs one fuzz target: tools/fuzz/fuzz_one.sh TARGET SECONDS WORKDIR
# The committed corpus of the target is replayed first, then new inputs are
# tried for SECONDS (none when 0) and kept in WORKDIR/corpus/TARGET; a crash,
# a failed check or a hang is written to WORKDIR/findings/. Prints one line:
#   TARGET inputs=N new=N status=ok|FOUND
# and exits non-zero when something was found.
set -uo pipefail
cd "$(dirname "$0")/../.."
target="$1"; seconds="$2"; work="$3"
# The optimised targets of tools/build.sh fuzz, or those built beside the
# sanitized suite (tools/build.sh asan) when VORLUNE_FUZZ_DIR=build-asan.
bin="${VORLUNE_FUZZ_DIR:-build-fuzz}/fuzz_$target"
seeds="tools/fuzz/corpus/$target"
mkdir -p "$work/corpus/$target" "$work/findings" "$work/logs"
log="$work/logs/$target.log"
args=(-dict="tools/fuzz/dict/$target.dict" -timeout=10 -rss_limit_mb=2560
      -print_final_stats=1 -artifact_prefix="$work/findings/$target-")
# Without a length of its own libFuzzer keeps to the largest seed; where
# depth is the danger (nesting in a layout or a record) inputs may be long.
case "$target" in
  layout|save_record) args+=(-max_len=1048576) ;;
esac
if [ "$seconds" -gt 0 ]; then
  # Replaying the seeds is the first thing a fuzzing run does.
  "$bin" "${args[@]}" -max_total_time="$seconds" "$work/corpus/$target" "$seeds" >"$log" 2>&1
else
  "$bin" "${args[@]}" -runs=0 "$seeds" >"$log" 2>&1
fi
rc=$?
units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
if [ $rc -eq 0 ]; then
  echo "$target inputs=${units:-?} new=${added:-0} status=ok"
else
  echo "$target inputs=${units:-?} new=${added:-0} status=FOUND (see $log)"
  grep -E "ERROR|runtime error|fuzz check failed|what\(\)|Test unit written" "$log" | head -5 | sed 's/^/    /'
fi
exit $rc
