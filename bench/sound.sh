#!/usr/bin/env bash
# Measures the sounds (sizes, levels, loop seams) and what sound costs the
# window (start-up, idle CPU with the music on), and rewrites the sound
# section of docs/performance.md. See bench/sound.py.
#   bash bench/sound.sh                 # 20 start-ups a way, 3 idle samples
#   RUNS=5 IDLE_RUNS=1 bash bench/sound.sh
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${OUT:-docs/performance.md}
bash tools/deps.sh opus-tools python3 >/dev/null
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVORLUNE_TESTS=OFF >/dev/null
. tools/jobs.sh
cmake --build build-bench -j"$(vorlune_jobs)" --target vorlune >/dev/null
WORK=$(mktemp -d /tmp/vorlune-sound-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/sound.py "$WORK" "$(pwd)/build-bench/vorlune" >"$WORK/section.md"
cat "$WORK/section.md"
python3 - "$OUT" "$WORK/section.md" <<'PY'
import re, sys
doc, section = open(sys.argv[1]).read(), open(sys.argv[2]).read().strip() + "\n"
pat = re.compile(r"<!-- bench/sound.sh: begin -->.*?<!-- bench/sound.sh: end -->\n", re.S)
doc = pat.sub(lambda m: section, doc) if pat.search(doc) else doc.rstrip("\n") + "\n\n" + section
open(sys.argv[1], "w").write(doc)
PY
