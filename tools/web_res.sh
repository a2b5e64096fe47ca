#!/usr/bin/env bash
# The page's copy of the resources: tools/web_res.sh SRC_RES OUT_DIR
# The same tree as res/, with every sprite as WebP instead of PNG: a third of
# the bytes for the same look (lossy colour at quality 90, the edges' alpha
# kept exact). The window build keeps reading the PNGs. Only files that
# changed are redone, and files gone from SRC_RES go from OUT_DIR too.
set -euo pipefail
src=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
command -v cwebp >/dev/null || { echo "web_res.sh: cwebp is missing (bash tools/deps.sh)" >&2; exit 1; }

want=$(mktemp)
trap 'rm -f "$want"' EXIT
(cd "$src" && find . -type f | sort) | while read -r f; do
  f=${f#./}
  case "$f" in
    Sprites/*.png) dst="${f%.png}.webp" ;;
    *) dst="$f" ;;
  esac
  echo "$dst" >> "$want"
  if [ ! -e "$out/$dst" ] || [ "$src/$f" -nt "$out/$dst" ]; then
    mkdir -p "$(dirname "$out/$dst")"
    case "$f" in
      Sprites/*.png) cwebp -quiet -q 90 -alpha_q 100 -m 6 "$src/$f" -o "$out/$dst" ;;
      *) cp "$src/$f" "$out/$dst" ;;
    esac
  fi
done
# What is no longer in the source goes.
(cd "$out" && find . -type f | sed 's|^\./||' | sort) | comm -23 - <(sort "$want") | while read -r f; do
  rm -f "$out/$f"
done
