#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under /usr, as the package lays it out, and checks
# what a player's machine would see:
#   install_check.sh BUILD_DIR APP_ID BINDIR DATADIR MANDIR
# - every file in its place; the desktop entry and the metainfo pass the desktop's validators;
# - the installed program, with no flag or variable pointing at the build tree and a fresh home,
#   reaches the hall, writes a screenshot and keeps its progress under ~/.local/share/salon;
# - the same tree moved under another prefix still finds its pictures;
# - the program alone, or a SALON_RESOURCES naming nothing, is one clear error with status 2.
set -uo pipefail

build=$1 appid=$2 bindir=$3 datadir=$4 mandir=$5
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}

# Outside the build tree: a program that runs from inside it may use the tree's own pictures.
work=$(mktemp -d "${TMPDIR:-/tmp}/salon-install-XXXXXX")
root="$work/root"
if ! DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
prefix="$root/usr"

# --- the files ---
for f in "$bindir/salon" "$datadir/salon/fonts/ComicNeue-Bold.otf" \
  "$datadir/applications/$appid.desktop" "$datadir/metainfo/$appid.metainfo.xml" \
  "$mandir/man6/salon.6.gz" "$datadir/doc/salon/copyright" "$datadir/doc/salon/changelog.gz"; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for size in 48 64 128 192 256 512; do
  icon="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$appid.png"
  if [ ! -f "$icon" ]; then
    fail "no ${size}px icon"
  elif ! file -b "$icon" | grep -q "PNG image data, $size x $size"; then
    fail "the ${size}px icon is $(file -b "$icon")"
  fi
done
built=$(find "$build/Resources/images" -name '*.png' | wc -l)
installed=$(find "$prefix/$datadir/salon/images" -name '*.png' | wc -l)
[ "$built" -gt 0 ] && [ "$built" -eq "$installed" ] || fail "$installed of $built pictures installed"
built=$(find "$build/Resources/sounds" -name '*.ogg' | wc -l)
installed=$(find "$prefix/$datadir/salon/sounds" -name '*.ogg' | wc -l)
[ "$built" -gt 0 ] && [ "$built" -eq "$installed" ] || fail "$installed of $built sounds installed"
[ -x "$prefix/$bindir/salon" ] || fail "the program is not executable"

# --- the desktop's validators ---
check "desktop-file-validate" desktop-file-validate "$prefix/$datadir/applications/$appid.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$prefix/$datadir/metainfo/$appid.metainfo.xml"
if command -v man >/dev/null 2>&1; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/$mandir/man6/salon.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
fi

# --- the installed program, from nothing but its own prefix ---
cat >"$work/hall.salon" <<'SCRIPT'
# title, hall selection, hall 1, Next: the salon hall
wait 1
tap 227 373
wait 1
tap 198 880
wait 1
tap 750 1200
wait 1
state
shot hall.png
SCRIPT

run_installed() { # run_installed PROGRAM OUT_DIR: a fresh home, nothing about the build tree
  local program=$1 out=$2
  rm -rf "$work/home" "$out"
  mkdir -p "$work/home" "$out"
  (cd "$work" && env -u SALON_RESOURCES -u XDG_DATA_HOME HOME="$work/home" \
    "$program" --headless --out "$out" --script "$work/hall.salon" >"$out/state.jsonl" 2>"$out/stderr.txt")
}

check_hall() { # check_hall OUT_DIR WHICH
  local out=$1 which=$2
  jq -e '.scenes == ["StartScreen", "HallScreen"]' "$out/state.jsonl" >/dev/null 2>&1 ||
    fail "$which: the hall was not reached: $(head -c 300 "$out/state.jsonl") $(tail -3 "$out/stderr.txt")"
  file -b "$out/hall.png" 2>/dev/null | grep -q "PNG image data, 800 x 1280" ||
    fail "$which: no 800 x 1280 screenshot of the hall"
  [ -f "$work/home/.local/share/salon/settings.sqlite" ] ||
    fail "$which: progress is not kept under ~/.local/share/salon"
}

if run_installed "$prefix/$bindir/salon" "$work/out-usr"; then
  check_hall "$work/out-usr" "installed under /usr"
else
  fail "the installed program failed: $(tail -5 "$work/out-usr/stderr.txt")"
fi

# The same tree under another prefix: the pictures are found from the program's own place.
moved="$work/elsewhere/games/salon"
mkdir -p "$(dirname "$moved")"
mv "$prefix" "$moved"
if run_installed "$moved/$bindir/salon" "$work/out-moved"; then
  check_hall "$work/out-moved" "moved to another prefix"
else
  fail "the moved program failed: $(tail -5 "$work/out-moved/stderr.txt")"
fi

# --- missing resources: one clear error, status 2 ---
mkdir -p "$work/alone"
cp "$moved/$bindir/salon" "$work/alone/salon"
env -u SALON_RESOURCES "$work/alone/salon" --headless --script "$work/hall.salon" \
  >/dev/null 2>"$work/alone/stderr.txt"
status=$?
[ "$status" -eq 2 ] || fail "the program without resources exited with $status, not 2"
grep -q "no resources found: looked in $work/share/salon" "$work/alone/stderr.txt" ||
  fail "the error does not name the place looked in: $(cat "$work/alone/stderr.txt")"
[ "$(wc -l <"$work/alone/stderr.txt")" -eq 1 ] || fail "more than one line for missing resources"

SALON_RESOURCES="$work/nothing" "$moved/$bindir/salon" --headless --script "$work/hall.salon" \
  >/dev/null 2>"$work/alone/env.txt"
status=$?
[ "$status" -eq 2 ] || fail "SALON_RESOURCES naming nothing exited with $status, not 2"
grep -q "SALON_RESOURCES=\"$work/nothing\" holds no images/ directory" "$work/alone/env.txt" ||
  fail "the error does not name SALON_RESOURCES: $(cat "$work/alone/env.txt")"

# --resources comes before SALON_RESOURCES.
mkdir -p "$work/home"
if ! SALON_RESOURCES="$work/nothing" "$work/alone/salon" --resources "$moved/$datadir/salon" --headless \
  --data-dir "$work/home/data" --out "$work/alone" --script "$work/hall.salon" >/dev/null 2>&1; then
  fail "--resources did not win over SALON_RESOURCES"
fi

if [ "$failures" -eq 0 ]; then
  rm -rf "$work"
  echo "install check: every check passed"
else
  echo "install check: the files are kept in $work" >&2
fi
exit $((failures > 0))
