#!/usr/bin/env bash
# Opens the salon window on a virtual X display, clicks Play with xdotool as a person would, and
# checks in the script's `state` line that the hall selection opened.
#   window_click_play.sh SALON WORKDIR
set -euo pipefail
salon="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data" "$work/out"

# A free display number.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
salonPid=""
cleanup() {
  [ -n "$salonPid" ] && kill "$salonPid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The window stays open long enough for the click even on a busy machine (the window can take
# seconds to appear there), then reports the state and ends.
cat >"$work/click.salon" <<'SCRIPT'
wait 20
state
shot after_click.png
SCRIPT
SDL_VIDEODRIVER=x11 "$salon" --frame 450x720 --data-dir "$work/data" --out "$work/out" \
  --script "$work/click.salon" >"$work/state.txt" 2>"$work/salon.log" &
salonPid=$!

window=$(xdotool search --sync --onlyvisible --name "Salon" | head -n 1)
[ -n "$window" ] || { echo "the salon window did not appear" >&2; exit 1; }
sleep 2   # the buttons appear 0.8 s after the title is built
# Play is at design (227, 373) in 800 x 1280, origin bottom left: in the 450 x 720 window that
# is (128, 510) from the top left.
xdotool mousemove --window "$window" 128 510 click 1

status=0
wait "$salonPid" || status=$?
salonPid=""
if [ "$status" -ne 0 ]; then
  echo "salon exited with $status" >&2
  cat "$work/salon.log" >&2
  exit 1
fi
if ! jq -e '.scenes == ["StartScreen", "HallSelectionScreen"]' "$work/state.txt" >/dev/null; then
  echo "the click did not open the hall selection; state was:" >&2
  cat "$work/state.txt" >&2
  tail -20 "$work/salon.log" >&2
  exit 1
fi
echo "window test: Play opened the hall selection (screenshot $work/out/after_click.png)"

# The interactive window, no script: Escape on the title is the back key, and the desktop host
# ends the program.
SDL_VIDEODRIVER=x11 "$salon" --data-dir "$work/data" >"$work/interactive.out" 2>"$work/interactive.log" &
salonPid=$!
window=$(xdotool search --sync --onlyvisible --name "Salon" | head -n 1)
sleep 1
xdotool key --window "$window" Escape
for _ in $(seq 1 50); do kill -0 "$salonPid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$salonPid" 2>/dev/null; then
  echo "Escape on the title did not end the program" >&2
  exit 1
fi
status=0
wait "$salonPid" || status=$?
salonPid=""
if [ "$status" -ne 0 ] || ! grep -q "host: onKeyBackClicked() - quit" "$work/interactive.log"; then
  echo "the program did not end cleanly on the back key (status $status)" >&2
  tail -20 "$work/interactive.log" >&2
  exit 1
fi
echo "window test: Escape on the title ended the program"
