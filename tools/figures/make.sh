#!/usr/bin/env bash
# Builds the figure generator and redraws every sprite into res/Sprites,
# and res/Sprites@2x, plus the contact sheet and scene preview under docs/art/
# and the page's app icons under web/icons/.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build-figures
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF -DVORLUNE_WERROR=ON >/dev/null
cmake --build "$dir" --target vorlune_figures -j6
"$dir/vorlune_figures" res docs/art/figures.png web/icons
# The app icons as palette PNGs: a third of the bytes that a first visit
# downloads for them, with the same look (pngquant, Debian's package).
if command -v pngquant >/dev/null 2>&1; then
  for f in web/icons/*.png; do pngquant --force --quality 70-95 --speed 1 --strip --output "$f" "$f"; done
else
  echo "make.sh: pngquant is missing; the icons stay full-colour PNGs" >&2
fi
# The same art at twice the pixels for high-density screens (a phone at
# three device pixels per CSS pixel shows the canvas at 1.6x).
"$dir/vorlune_figures" --scale 2 res
