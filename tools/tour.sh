#!/usr/bin/env bash
# Plays through every screen and dialog of the game headless, as a player
# reaches them, and writes a PNG of each: tools/tour.sh [OUTDIR] (default
# docs/tour/). Each script of tools/tour/ starts from its save record (the
# .json of the same name, when there is one) and a fixed seed, and checks the
# texts of every screen it pictures, so a screen that is not reached stops the
# tour with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/tour}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

bash tools/deps.sh
bash tools/build.sh release
root="$PWD"
game="$root/build/vorlune"

# Videos load at once and play their usual five seconds; the load times are
# fixed, so the tour replays the same way.
export VORLUNE_AD_SIM_LOAD_MS=0 VORLUNE_AD_SIM_SEED=1 VORLUNE_AD_SIM_FAILURE=none
unset VORLUNE_AD_SIM_VIDEO_SECONDS VORLUNE_AD_APP_ID VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE

saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT

# script  seed  flags
tours=(
  "start      1"
  "first_run  3"
  "floor5     5 --continue-run"
  "death      5 --continue-run"
  "floor20    5 --continue-run"
  "blows      5 --continue-run"
)
for t in "${tours[@]}"; do
  read -r name seed flags <<<"$t"
  dir="$saves/$name"
  mkdir -p "$dir"
  if [ -f "tools/tour/$name.json" ]; then cp "tools/tour/$name.json" "$dir/save.json"; fi
  # Only the first run is a new player's: the other scripts play on a save
  # whose first-run hints were all shown before.
  case "$name" in
    start|first_run) ;;
    *) printf '{"flags": {"hint.fight": true, "hint.detail": true, "hint.choices": true, "hint.wishPool": true, "hint.star": true}}\n' >"$dir/settings.json" ;;
  esac
  echo "tour: $name"
  # Pictures are written where the game runs.
  if ! (cd "$out" && "$game" --headless --fast-clock --seed "$seed" $flags --save-dir "$dir" \
          --script "$root/tools/tour/$name.txt" >"$dir/out.txt" 2>&1); then
    cat "$dir/out.txt" >&2
    echo "tour: $name did not reach its screens (log above)" >&2
    exit 1
  fi
  # A shot that failed is an error of the script already; a missing file
  # would mean the picture went elsewhere.
  for f in $(sed -n 's/^shot //p' "tools/tour/$name.txt"); do
    [ -s "$out/$f" ] || { echo "tour: $name did not write $f" >&2; exit 1; }
  done
done
echo "tour: $(ls "$out"/*.png | wc -l) pictures in $out"
