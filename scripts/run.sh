#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs the game: the window where there is a usable display, otherwise a
# headless demo that tours the screens and writes screenshots (it says where).
#   scripts/run.sh [salon options...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [ ! -f build/dev/build.ninja ]; then cmake --preset dev; fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --build build/dev -j "$jobs" --target salon
salon=build/dev/app/salon

display_usable() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then xdpyinfo >/dev/null 2>&1; else return 0; fi
}

if display_usable; then
  echo "run: opening the salon window on $DISPLAY"
  exec "$salon" "$@"
fi

out="out/demo"
mkdir -p "$out"
echo "run: no usable display; running the headless demo (scripts/demo.salon)"
"$salon" --headless --data-dir "$out/data" --out "$out" --script scripts/demo.salon "$@" >"$out/state.jsonl"
echo "run: screenshots are in $(pwd)/$out:"
ls -1 "$out"/*.png | sed 's/^/  /'
echo "run: the state after each screen is in $(pwd)/$out/state.jsonl"
