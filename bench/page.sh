#!/usr/bin/env bash
# Builds the page and measures its frame times on emulated phones
# (bench/page_frames.mjs), writing its section of docs/performance.md.
#   bash bench/page.sh [--only NAME]     --only: one phone, nothing written
# Not part of CI: it takes minutes and its figures depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh web
node bench/page_frames.mjs "$@"
