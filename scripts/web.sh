#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser build: sets up, draws the pictures with the desktop build's artgen, compiles the
# game with emscripten (the web preset) into out/web, and serves it on 127.0.0.1 for a person
# to open (a phone on the same machine's browser, or chromium's device mode).
#   scripts/web.sh [PORT]     build, then serve on PORT (default 8080)
#   scripts/web.sh --build    build only
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8080
for arg in "$@"; do
  case "$arg" in
    --build) build_only=1 ;;
    -h | --help)
      sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) port="$arg" ;;
  esac
done

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
jobs="${SALON_JOBS:-$jobs}"

# The pictures and icons come from the desktop build's artgen (a host program).
if [ ! -f build/dev/build.ninja ]; then cmake --preset dev >/dev/null; fi
cmake --build build/dev -j "$jobs" --target salon_resources salon_icons
# Node modules emscripten needs (acorn) are Debian's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if [ ! -f build/web/build.ninja ]; then cmake --preset web >/dev/null; fi
cmake --build --preset web -j "$jobs"
echo "web: the page is in $(pwd)/out/web"
ls -l out/web | sed 1d | sed 's/^/  /'

if [ "$build_only" = 1 ]; then exit 0; fi
exec node tests/web/server.mjs out/web "$port"
