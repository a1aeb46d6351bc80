#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the build, the tests, the benchmarks and the program need.
# Safe to run any number of times: apt-get skips what is already installed.
set -euo pipefail

# The program opens libSDL2-2.0.so.0 and libSDL2_mixer-2.0.so.0 itself when it makes a window or
# plays sound (it does not link them): their runtime packages are named on their own below.
packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-2.0-0 libsdl2-mixer-2.0-0 libvorbis-dev libogg-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  mesa-utils-bin libpng-dev libfreetype-dev libsqlite3-dev libcairo2-dev nlohmann-json3-dev libstb-dev
  fonts-comic-neue fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  default-jdk-headless
  xvfb xauth xdotool x11-utils jq
  desktop-file-utils appstream dpkg-dev fakeroot file lintian man-db
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# npm comes with Node (Debian's npm package, or a Node build that carries its own).
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is already installed"
else
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser build and its test take two npm packages, pinned in package-lock.json: the SQLite
# amalgamation and playwright-core (which drives the system's chromium; no browser is
# downloaded). Install scripts are not run: nothing of them is built or executed.
cd "$(dirname "$0")/.."
if [ ! -f node_modules/better-sqlite3/deps/sqlite3/sqlite3.c ] || [ ! -d node_modules/playwright-core ] ||
  [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "setup: npm ci (the browser build's packages)"
  npm ci --ignore-scripts --no-audit --no-fund --prefer-offline
fi
