#!/usr/bin/env bash
# Measures the game against the two engines a developer would pick instead
# (LÖVE 11 and Godot 3) and against the bare-SDL floor (bench/floor), prints
# the table and rewrites its section of docs/performance.md.
#
#   bash bench/run.sh            # everything, about five minutes
#   RUNS=10 IDLE_RUNS=1 bash bench/run.sh   # fewer repetitions
#   ENGINE_ONLY=1 bash bench/run.sh          # rows (5) only, a minute on one
#                                            # core; rows (1)-(4) are kept
#
# Installs what is missing with apt-get (the build's packages, love, godot3,
# python3, mesa-utils), builds a release build in build-bench/, starts one
# Xvfb display and runs all three programs under it. Not part of CI: it is
# slow and needs the peers.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RUNS=${RUNS:-20}            # rounds of start-ups (each program once a round)
IDLE_RUNS=${IDLE_RUNS:-3}   # idle samples per program
IDLE_SECONDS=${IDLE_SECONDS:-10}
OUT=${OUT:-docs/performance.md}
ENGINE_ONLY=${ENGINE_ONLY:-}

if [ -n "$ENGINE_ONLY" ]; then
  bash tools/deps.sh python3 util-linux
else
  bash tools/deps.sh love godot3 python3 procps util-linux binutils mesa-utils
fi

echo "== building (release)"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF >/dev/null
. tools/jobs.sh
cmake --build build-bench -j"$(vorlune_jobs)" --target vorlune vorlune_throughput >/tmp/vorlune-bench-build.log 2>&1 || {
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

if [ -z "$ENGINE_ONLY" ]; then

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

FONT=$(fc-match -f '%{file}' 'Noto Sans CJK SC:style=Regular')
FONT_INDEX=$(fc-match -f '%{index}' 'Noto Sans CJK SC:style=Regular')
export BENCH_CJK_FONT="$FONT"
echo "== building the bare-SDL floor"
gcc -O2 -o "$WORK/floor" bench/floor/floor.c $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image)

# What each program is. The warm start keeps its save folder (the font cache
# and the save record from the run before); the cold one starts each run
# with an empty folder.
python3 - "$WORK" "$ROOT" "$FONT_INDEX" <<'PY'
import json, sys
work, root, index = sys.argv[1:4]
ours = f"{root}/build-bench/vorlune"
progs = {
    "vorlune": {"argv": [ours, "--quit-after-first-frame", "--save-dir", f"{work}/save"],
                "idle_argv": [ours, "--save-dir", f"{work}/save"]},
    "vorlune-gl": {"argv": [ours, "--quit-after-first-frame", "--save-dir", f"{work}/save-gl"],
                   "env": {"SDL_RENDER_DRIVER": "opengl"}, "idle": False},
    "vorlune-cold": {"argv": [ours, "--quit-after-first-frame", "--save-dir", f"{work}/cold"],
                     "fresh_dir": f"{work}/cold", "idle": False},
    "floor": {"argv": [f"{work}/floor", __import__("os").environ["BENCH_CJK_FONT"],
                       f"{root}/res/Sprites/bg_dungeon.png", index]},
    "love": {"argv": ["love", f"{root}/bench/peers/love"]},
    "godot3": {"argv": ["godot3", "--path", f"{root}/bench/peers/godot"]},
}
json.dump(progs, open(f"{work}/programs.json", "w"), indent=1)
PY

echo "== (1)-(3) start-up, memory and idle: programs in turn, $RUNS rounds"
RUNS=$RUNS IDLE_RUNS=$IDLE_RUNS IDLE_SECONDS=$IDLE_SECONDS python3 bench/startup.py "$WORK" "$WORK/programs.json"

echo "== (4) size"
strip -o "$WORK/vorlune.stripped" build-bench/vorlune
echo "$(stat -c %s build-bench/vorlune) $(stat -c %s "$WORK/vorlune.stripped") $(du -sb res | cut -f1)" >"$WORK/size"
for p in love liblove0 godot3; do
  echo "$p $(dpkg-query -W -f='${Installed-Size}' "$p" 2>/dev/null || echo 0)"
done >"$WORK/peer-size"
fi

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
  echo "love=$(dpkg-query -W -f='${Version}' love 2>/dev/null || echo none)"
  echo "godot3=$(dpkg-query -W -f='${Version}' godot3 2>/dev/null || echo none)"
  echo "commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "clk_tck=$(getconf CLK_TCK)"
  echo "idle_seconds=$IDLE_SECONDS"
  echo "runs=$RUNS idle_runs=$IDLE_RUNS"
  echo "gl=$(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer' | cut -d: -f2- | sed 's/^ //' || echo unknown)"
  echo "font=${FONT:-} (face ${FONT_INDEX:-})"
} >"$WORK/machine"

python3 bench/table.py "$WORK" "$OUT"
# BENCH_KEEP=DIR keeps the measurements, to write the table again later.
if [ -n "${BENCH_KEEP:-}" ]; then
  mkdir -p "$BENCH_KEEP"
  cp -r "$WORK"/. "$BENCH_KEEP"/
fi
