#!/usr/bin/env bash
# Checks the include graph against the layers (README, "How the code is laid
# out"):
#   - nothing under src/platform includes a game header;
#   - SDL's headers appear only in the SDL backend (src/platform/sdl) and the
#     app that picks it, emscripten's only in the browser backend
#     (src/platform/web) and the page's main;
#   - the composition root (src/game) is included by nothing below it;
#   - inside the game, a folder includes one above it only where the README
#     names that arrow as still to go.
# Prints every include that breaks a rule and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fail() { echo "check_layers: $1"; status=1; }

# The game's folders: everything under src/ but the engine layer.
game_dirs=$(find src -mindepth 1 -maxdepth 1 -type d ! -name platform -printf '%f\n' | sort | paste -sd'|')

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) | sort; }

while IFS= read -r hit; do
  fail "$hit: the engine layer includes a game header"
done < <(sources src/platform | xargs grep -nE "^\s*#\s*include\s*\"($game_dirs)/" || true)

# In a browser build without threads the simulated ad network's report
# queue runs from the browser's timers; that one use waits to move behind
# the browser backend.
allowed_browser='^src/platform/report_queue\.cpp:'
while IFS= read -r hit; do
  case "$hit" in
    src/platform/sdl/*|app/*) ;;
    *) fail "$hit: SDL outside the SDL backend" ;;
  esac
done < <(sources src app | xargs grep -nE '^\s*#\s*include\s*[<"](SDL2/|SDL[_.a-z]*\.h)' || true)
while IFS= read -r hit; do
  case "$hit" in
    src/platform/web/*|app/web/*) ;;
    *) if ! [[ "$hit" =~ $allowed_browser ]]; then fail "$hit: emscripten outside the browser backend"; fi ;;
  esac
done < <(sources src app | xargs grep -nE '^\s*#\s*include\s*[<"]emscripten' || true)

while IFS= read -r hit; do
  fail "$hit: the composition root is included from below it"
done < <(sources src | grep -v '^src/game/' | xargs grep -nE '^\s*#\s*include\s*"game/' || true)

# The game's folders from the bottom up, and the upward arrows still allowed.
order=(shell ui config battle battleview run screens ads bot game)
allowed_up=" shell>config shell>battle shell>ads config>battle battle>battleview battleview>run run>screens run>ads "
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
for from in "${order[@]}"; do
  [ -d "src/$from" ] || continue
  while IFS= read -r hit; do
    to=$(sed -E 's/.*#\s*include\s*"([a-z_]+)\/.*/\1/' <<<"$hit")
    [ -n "${rank[$to]:-}" ] || continue
    if [ "${rank[$to]}" -gt "${rank[$from]}" ] && [[ "$allowed_up" != *" $from>$to "* ]]; then
      fail "$hit: $from includes $to, above it"
    fi
  done < <(sources "src/$from" | xargs grep -nE '^\s*#\s*include\s*"[a-z_]+/' || true)
done

if [ "$status" -eq 0 ]; then echo "check_layers: the includes keep to the layers"; fi
exit "$status"
