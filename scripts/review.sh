#!/usr/bin/env bash
# The review tour: every screen a player can reach, drawn headless into a folder, with a
# contact sheet of them all.
#   scripts/review.sh [--build DIR] [--out DIR] [--frame WxH]
#     --build DIR   the build tree to use (default build/dev; it is built first if it exists)
#     --out DIR     where the pictures go (default out/review; made if missing, emptied of old
#                   pictures first)
#     --frame WxH   the frame's size in pixels (default 800x1280, the design size)
# Fails when a screen does not come up, misses a picture or draws nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
out=out/review
frame=800x1280
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --frame) frame="$2"; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "review: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

if [ ! -x "$build/tests/review/review_tour" ] && [ -f CMakePresets.json ] && [ "$build" = build/dev ]; then
  cmake --preset dev >/dev/null
fi
if [ -z "${SALON_REVIEW_NO_BUILD:-}" ] && [ -f "$build/build.ninja" ]; then
  nice cmake --build "$build" --target review_tour artgen salon_resources >/dev/null
fi
tour="$build/tests/review/review_tour"
artgen="$build/tools/artgen/artgen"
for program in "$tour" "$artgen"; do
  [ -x "$program" ] || { echo "review: $program is not built" >&2; exit 1; }
done

mkdir -p "$out"
rm -f "$out"/*.png
out="$(cd "$out" && pwd)"
SALON_RESOURCES="${SALON_RESOURCES:-$(cd "$build/Resources" && pwd)}" SALON_REVIEW_DIR="$out" \
  SALON_REVIEW_FRAME="$frame" "$tour" --gtest_brief=1
font="$build/Resources/fonts/$(ls "$build/Resources/fonts" | head -n 1)"
"$artgen" --font "$font" --sheet "$out" "$out/contact_sheet.png"
echo "review: $(ls "$out" | grep -c '\.png$') pictures in $out; the contact sheet is $out/contact_sheet.png"
