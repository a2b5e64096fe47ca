#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing,
# and the browser test's npm packages (web/package-lock.json) when absent.
#   tools/deps.sh [MORE_PACKAGES...]   also those (the benchmark's peers)
set -euo pipefail
PKGS=(cmake g++ make pkg-config git
      libgtest-dev libgmock-dev nlohmann-json3-dev
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-noto-cjk libopusfile-dev
      libcairo2-dev libpng-dev
      xvfb xauth ccache
      emscripten chromium nodejs webp
      clang-14 libclang-rt-14-dev
      "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm comes with the nodejs package on some machines and as its own package
# on others.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
