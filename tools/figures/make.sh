#!/usr/bin/env bash
# Builds the figure generator and redraws every sprite into res/Sprites,
# plus the contact sheet and scene preview under docs/art/.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build-figures
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF -DVORLUNE_WERROR=ON >/dev/null
cmake --build "$dir" --target vorlune_figures -j6
"$dir/vorlune_figures" res docs/art/figures.png
