#!/usr/bin/env bash
# Builds the game and regenerates docs/balance.md: the bot plays well over a
# thousand complete runs through the screens (campaigns on fresh saves, the
# naive player, fixed builds) and the figures and targets go into one page.
# Any bot failure fails the command. Arguments go to tools/balance.py
# (--quick for a smaller set, --jobs N, --out FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh release
python3 tools/balance.py --build build "$@"
