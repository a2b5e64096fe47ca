#!/usr/bin/env bash
# The page's copy of the resources: tools/web_res.sh SRC_RES OUT_DIR
# The same tree as res/, with every sprite as WebP instead of PNG: a third of
# the bytes for the same look (lossy colour at quality 90, the edges' alpha
# kept exact). The window build keeps reading the PNGs.
#
# It is split in two downloads, both mounted at /res:
#   OUT_DIR/first  what the start screen shows on a first visit, before the
#                  first tap: every layout and table (small, and any tap
#                  may open a layout) and the sprites its layouts name (the
#                  first hero among them: a later visit starts from the
#                  service worker's cache, with everything in it);
#   OUT_DIR/more   everything else (the monsters, the effects, the sounds),
#                  fetched while the game starts and put in after its first
#                  frame; the page waits for a sprite or sound of it that is
#                  asked for sooner.
#   OUT_DIR/twins  the 2x sprites (WebP too), in neither download: they go
#                  beside the page, and a dense screen fetches each one
#                  after the first frame, when it first draws it.
# Only files that changed are redone, and files gone from SRC_RES go from
# OUT_DIR too.
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
command -v cwebp >/dev/null || { echo "web_res.sh: cwebp is missing (bash tools/deps.sh)" >&2; exit 1; }

# The start screen's layouts: the panel and the hint bubble over it.
first_sprites=" $(cat "$src/Qorin/Prefab/UIPanel/StartPanel.json" "$src/Qorin/Prefab/Hint/HintBubble.json" |
  grep -o '"sprite": *"[^"]*"' | sed 's/.*"\([^"]*\)"$/\1/' | sort -u | tr '\n' ' ')"
part() {
  case "$1" in
    Sprites@2x/*) echo twins; return ;;
    Qorin/*) echo first; return ;;
    Sprites/*)
      local name=${1#Sprites/}
      case "$first_sprites" in *" ${name%.*} "*) echo first; return ;; esac ;;
  esac
  echo more
}

want=$(mktemp)
trap 'rm -f "$want"' EXIT
(cd "$src" && find . -type f | sort) | while read -r f; do
  f=${f#./}
  case "$f" in
    Sprites/*.png|Sprites@2x/*.png) dst="${f%.png}.webp" ;;
    *) dst="$f" ;;
  esac
  dst="$(part "$f")/$dst"
  echo "$dst" >> "$want"
  if [ ! -e "$out/$dst" ] || [ "$src/$f" -nt "$out/$dst" ]; then
    mkdir -p "$(dirname "$out/$dst")"
    case "$f" in
      Sprites/*.png|Sprites@2x/*.png) cwebp -quiet -q 90 -alpha_q 100 -m 6 "$src/$f" -o "$out/$dst" ;;
      *) cp "$src/$f" "$out/$dst" ;;
    esac
  fi
done
# What is no longer in the source (or now in the other part) goes.
(cd "$out" && find . -type f | sed 's|^\./||' | sort) | comm -23 - <(sort "$want") | while read -r f; do
  rm -f "$out/$f"
done
find "$out" -mindepth 1 -type d -empty -delete
mkdir -p "$out/first" "$out/more"
