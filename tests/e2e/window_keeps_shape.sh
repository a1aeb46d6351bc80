#!/usr/bin/env bash
# The window keeps the game's 5 : 8 shape on a virtual X display: after a resize request of
# 900 x 600 the window (and the frame the game draws in) is 5 : 8 again and a click on Play opens
# the hall selection; in a drawable of another shape the frame is the largest centred 5 : 8 box
# on a plain backdrop and a click on Play, mapped through that box, opens it too.
#   window_keeps_shape.sh SALON WORKDIR
set -euo pipefail
salon="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"

screenW=1024
screenH=768
# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 4 -screen 0 ${screenW}x${screenH}x24 -nolisten tcp 4>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n 1 "$work/display")"
salonPid=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$salonPid" ] && kill "$salonPid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
  echo "FAIL: $*" >&2
  tail -20 "$run/salon.log" >&2 || true
  exit 1
}

# The game reads its script from a pipe, so the test decides what comes next; while it waits
# for a command the window's events queue up, so every action here is followed by a `wait`.
start_salon() {
  run="$work/$1"
  local size="${2:-450x720}"
  mkdir -p "$run/data"
  mkfifo "$run/commands"
  SDL_VIDEODRIVER=x11 "$salon" --frame "$size" --data-dir "$run/data" --out "$run" --script - \
    <"$run/commands" >"$run/state.txt" 2>"$run/salon.log" &
  salonPid=$!
  exec 3>"$run/commands"
  echo "wait 2" >&3 # the title's buttons appear 0.8 s after it is built
  window=$(xdotool search --sync --onlyvisible --name "Salon" | head -n 1)
  [ -n "$window" ] || fail "the salon window did not appear"
}

# Waits for the game to run what was sent, then for the `state` line it prints.
ask_state() {
  local before
  before=$(wc -l <"$run/state.txt")
  echo "wait 1.5" >&3
  echo "state" >&3
  for _ in $(seq 1 300); do
    [ "$(wc -l <"$run/state.txt")" -gt "$before" ] && break
    sleep 0.1
  done
  tail -n 1 "$run/state.txt"
}

# The last frame the window logged: "W H X Y DW DH".
last_frame() {
  grep "the game's frame is" "$run/salon.log" | tail -n 1 |
    sed -E 's/.*is ([0-9]+) x ([0-9]+) at \(([0-9]+), ([0-9]+)\) in a ([0-9]+) x ([0-9]+) drawable.*/\1 \2 \3 \4 \5 \6/'
}

is_five_by_eight() { awk -v w="$1" -v h="$2" 'BEGIN { exit !(w > 0 && (w * 8 - h * 5)^2 <= 64) }'; }

# Clicks Play, design (227, 373) of 800 x 1280 from the bottom left, in a frame at (fx, fy) of
# size fw x fh in the window, then expects the hall selection.
click_play() {
  local fx=$1 fy=$2 fw=$3 fh=$4 x y
  x=$(awk -v o="$fx" -v s="$fw" 'BEGIN { printf "%d", o + 227 / 800 * s }')
  y=$(awk -v o="$fy" -v s="$fh" 'BEGIN { printf "%d", o + (1280 - 373) / 1280 * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
  local state
  state=$(ask_state)
  echo "$state" | jq -e '.scenes[-1] == "HallSelectionScreen"' >/dev/null ||
    fail "the click at ($x, $y) did not open the hall selection; state: $state"
}

finish_salon() {
  exec 3>&-
  local status=0
  wait "$salonPid" || status=$?
  salonPid=""
  [ "$status" -eq 0 ] || fail "salon exited with $status"
}

# --- a resize request of 900 x 600 ---
start_salon resize
ask_state >/dev/null
xdotool windowsize "$window" 900 600
ask_state >/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"
is_five_by_eight "$WIDTH" "$HEIGHT" || fail "after a 900 x 600 request the window is $WIDTH x $HEIGHT"
read -r fw fh fx fy dw dh <<<"$(last_frame)"
[ "$fw" = "$dw" ] && [ "$fh" = "$dh" ] || fail "the frame $fw x $fh does not fill the $dw x $dh window"
is_five_by_eight "$fw" "$fh" || fail "the frame is $fw x $fh"
click_play "$fx" "$fy" "$fw" "$fh"
finish_salon
echo "window test: a 900 x 600 request gave a $WIDTH x $HEIGHT window; Play opened the hall selection"

# --- a drawable of another shape: the largest centred 5 : 8 box on the backdrop ---
# Full screen (F11) gives the window the screen's shape; a window opened at an explicit size
# does the same, and is what a virtual X display with no window manager can show (it does not
# honour a full-screen request), so the boxed frame and its touch mapping are checked there.
start_salon boxed 900x600
ask_state >/dev/null
read -r fw fh fx fy dw dh <<<"$(last_frame)"
[ "$dw" = 900 ] && [ "$dh" = 600 ] || fail "the window's drawable is $dw x $dh"
[ "$fh" = 600 ] && is_five_by_eight "$fw" "$fh" || fail "the boxed frame is $fw x $fh"
[ "$fx" = "$(((900 - fw) / 2))" ] && [ "$fy" = 0 ] || fail "the frame sits at ($fx, $fy)"
# What the window shows: one plain backdrop on both sides, the title inside the frame.
if command -v import >/dev/null 2>&1; then
  import -window "$window" "$run/window.png"
  pixel() { convert "$run/window.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
  [ "$(pixel 4 300)" = "$(pixel 895 300)" ] || fail "the two sides beside the frame differ: not one plain backdrop"
  [ "$(pixel 4 300)" != "$(pixel $((fx + fw / 2)) 300)" ] ||
    fail "the frame's middle shows the backdrop: the title was not drawn in the frame"
fi
click_play "$fx" "$fy" "$fw" "$fh"
finish_salon
echo "window test: a 900 x 600 window drew a $fw x $fh frame at ($fx, $fy); Play opened the hall selection"
