#!/usr/bin/env bash
# Measures the game against the two engines a developer would pick instead
# (LÖVE 11 and Godot 3), prints the table and writes docs/performance.md.
#
#   bash bench/run.sh            # everything, about five minutes
#   RUNS=10 IDLE_RUNS=1 bash bench/run.sh   # fewer repetitions
#
# Installs what is missing with apt-get (the build's packages, love, godot3,
# hyperfine, time, python3), builds a release build in build-bench/, starts one
# Xvfb display and runs all three programs under it. Not part of CI: it is
# slow and needs the peers.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RUNS=${RUNS:-20}            # timed start-ups per program
MEM_RUNS=${MEM_RUNS:-10}    # peak-memory start-ups per program
IDLE_RUNS=${IDLE_RUNS:-3}   # 10-second idle samples per program
IDLE_SECONDS=${IDLE_SECONDS:-10}
OUT=${OUT:-docs/performance.md}

bash tools/deps.sh love godot3 hyperfine time python3 procps util-linux binutils

echo "== building (release)"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target vorlune vorlune_throughput >/tmp/vorlune-bench-build.log 2>&1 || {
  tail -30 /tmp/vorlune-bench-build.log >&2
  exit 1
}

WORK=$(mktemp -d /tmp/vorlune-bench-XXXXXX)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# One display for everything, large enough for the portrait windows.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISPLAY_NUM=$n; break; }
done
Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$DISPLAY_NUM" ] && break; sleep 0.1; done
# The peers keep their settings under HOME; a fresh one keeps runs alike.
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME"

OURS=("$ROOT/build-bench/vorlune" --quit-after-first-frame --save-dir "$WORK/save")
OURS_IDLE=("$ROOT/build-bench/vorlune" --save-dir "$WORK/save")
LOVE=(love "$ROOT/bench/peers/love")
GODOT=(godot3 --path "$ROOT/bench/peers/godot")

# Each helper takes the name of one of the arrays above.
check() {
  local -n c=$1
  timeout 30 "${c[@]}" >"$WORK/$1.check.log" 2>&1 || {
    echo "bench: ${c[*]} did not run cleanly:" >&2
    tail -5 "$WORK/$1.check.log" >&2
    exit 1
  }
}
quote() {
  local -n c=$1
  local s="" a
  for a in "${c[@]}"; do s+=" $(printf '%q' "$a")"; done
  echo "${s# }"
}
peak_rss() {
  local -n c=$1
  : >"$WORK/$1.rss"
  for _ in $(seq "$MEM_RUNS"); do
    /usr/bin/time -f "%M" -o "$WORK/rss.one" "${c[@]}" >/dev/null 2>&1
    tail -1 "$WORK/rss.one" >>"$WORK/$1.rss"
  done
}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
idle_cpu() {  # the array of the idle command, the name to file the samples under
  local -n c=$1
  : >"$WORK/$2.idle"
  for _ in $(seq "$IDLE_RUNS"); do
    BENCH_IDLE=1 "${c[@]}" >/dev/null 2>&1 &
    local pid=$!
    sleep 3  # started and settled on its first screen
    local t0 t1
    t0=$(ticks "$pid")
    sleep "$IDLE_SECONDS"
    t1=$(ticks "$pid")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $((t1 - t0)) >>"$WORK/$2.idle"
  done
}

echo "== checking that each program starts and quits by itself"
for prog in OURS LOVE GODOT; do check $prog; done

echo "== (1) wall time to the first frame, $RUNS runs each"
hyperfine -N --warmup 3 --runs "$RUNS" --export-json "$WORK/start.json" \
  -n vorlune "$(quote OURS)" -n love "$(quote LOVE)" -n godot3 "$(quote GODOT)" \
  >"$WORK/hyperfine.txt" 2>&1 || {
  cat "$WORK/hyperfine.txt" >&2
  exit 1
}

echo "== (2) peak resident memory, $MEM_RUNS runs each"
for prog in OURS LOVE GODOT; do peak_rss $prog; done

echo "== (3) CPU while idle for ${IDLE_SECONDS} s, $IDLE_RUNS samples each"
idle_cpu OURS_IDLE OURS
idle_cpu LOVE LOVE
idle_cpu GODOT GODOT

echo "== (4) size"
strip -o "$WORK/vorlune.stripped" build-bench/vorlune
echo "$(stat -c %s build-bench/vorlune) $(stat -c %s "$WORK/vorlune.stripped") $(du -sb res | cut -f1)" >"$WORK/size"
for p in love liblove0 godot3; do
  echo "$p $(dpkg-query -W -f='${Installed-Size}' "$p" 2>/dev/null || echo 0)"
done >"$WORK/peer-size"

echo "== (5) headless throughput on one core"
CORE=$(( $(nproc) - 1 ))
taskset -c "$CORE" build-bench/vorlune_throughput --runs 20 --repeats 5 --policy careful \
  --difficulty 1 --seed 7 >"$WORK/throughput" || {
  cat "$WORK/throughput" >&2
  exit 1
}

# Who ran it, on what.
{
  echo "date=$(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
  echo "cores=$(nproc)"
  echo "mem=$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
  echo "os=$(. /etc/os-release && echo "$PRETTY_NAME"), $(uname -sr)"
  echo "love=$(dpkg-query -W -f='${Version}' love)"
  echo "godot3=$(dpkg-query -W -f='${Version}' godot3)"
  echo "hyperfine=$(hyperfine --version | cut -d' ' -f2)"
  echo "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "clk_tck=$(getconf CLK_TCK)"
  echo "idle_seconds=$IDLE_SECONDS"
  echo "runs=$RUNS mem_runs=$MEM_RUNS idle_runs=$IDLE_RUNS"
  echo "gl=$(grep -m1 -o 'OpenGL ES [^:]*: [^(]*' "$WORK/GODOT.check.log" || echo unknown)"
} >"$WORK/machine"

python3 bench/table.py "$WORK" "$OUT"
# BENCH_KEEP=DIR keeps the measurements, to write the table again later.
if [ -n "${BENCH_KEEP:-}" ]; then
  mkdir -p "$BENCH_KEEP"
  cp -r "$WORK"/. "$BENCH_KEEP"/
fi
