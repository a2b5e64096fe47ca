#!/usr/bin/env bash
# Builds the sound maker and remakes every sound of res/Sounds from
# tools/sounds/sounds.json: 48 kHz mono WAVs, encoded to Ogg Opus (the
# smallest of the formats both builds decode; docs/sound.md has the
# comparison). The stream serial numbers are fixed, so the same input gives
# the same files.
#   tools/sounds/make.sh [WAV_DIR]   keeps the WAVs in WAV_DIR to listen to
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/deps.sh opus-tools >/dev/null
dir=build-sounds
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF -DVORLUNE_WERROR=ON >/dev/null
cmake --build "$dir" --target vorlune_sounds -j3 >/dev/null
wav="${1:-$(mktemp -d)}"
mkdir -p "$wav" res/Sounds
"$dir/vorlune_sounds" tools/sounds/sounds.json "$wav"
rm -f res/Sounds/*.ogg
for f in "$wav"/*.wav; do
  name=$(basename "$f" .wav)
  # Music carries the most bits; short effects are mostly attack and need
  # more per second to keep it.
  case "$name" in
    music_*) rate=14 ;;
    *) rate=24 ;;
  esac
  opusenc --quiet --cvbr --bitrate "$rate" --serial 1 --comp 10 --discard-comments --discard-pictures \
    "$f" "res/Sounds/$name.ogg"
done
[ -z "${1:-}" ] && rm -rf "$wav"
du -cb res/Sounds/*.ogg | tail -1
