#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Opens the salon window on a virtual X display, clicks Play with xdotool as a person would, and
# checks in the game's `state` that the hall selection opened. Then, with no script, Escape on the
# title ends the program.
#   window_click_play.sh SALON WORKDIR
# Every step waits for what it needs to see (the window, the title's buttons, the new screen, the
# program's end), never for a length of time: a busy machine only makes it slower.
set -euo pipefail
salon="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data" "$work/out"
# How long any one thing may take to happen before the test gives up on it.
patience=90

# A free display number.
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
salonPid=""
feeder=""
cleanup() {
  [ -n "$feeder" ] && exec 7>&- 2>/dev/null || true
  [ -n "$salonPid" ] && kill "$salonPid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 $((patience * 10))); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# until SECONDS COMMAND...: runs the command every 0.1 s until it succeeds; fails after SECONDS.
until_true() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The game reads its commands as they come (--script -) and runs frames only while a command
# asks for them: each look lets a few frames run (the window's own events, the click among them,
# are handled there), then asks for `state` and reads the newest line.
mkfifo "$work/commands"
SDL_VIDEODRIVER=x11 "$salon" --frame 450x720 --data-dir "$work/data" --out "$work/out" --script - \
  <"$work/commands" >"$work/state.txt" 2>"$work/salon.log" &
salonPid=$!
exec 7>"$work/commands"
feeder=yes

# look JQ: asks for the state and succeeds when the answer satisfies the jq expression.
lines_beyond() { [ "$(wc -l <"$work/state.txt")" -gt "$1" ]; }
look() {
  local before
  before=$(wc -l <"$work/state.txt")
  printf 'frames 6\nstate\n' >&7
  until_true "$patience" lines_beyond "$before" || return 1
  tail -n 1 "$work/state.txt" | jq -e "$1" >/dev/null
}

window=$(xdotool search --sync --onlyvisible --name "Salon" | head -n 1)
[ -n "$window" ] || { echo "the salon window did not appear" >&2; exit 1; }
if ! until_true "$patience" look '.screen.class == "StartScreen" and .screen.buttonsShown'; then
  echo "the title's buttons did not appear; the last state was:" >&2
  tail -n 1 "$work/state.txt" >&2
  exit 1
fi
# Play is at design (227, 373) in 800 x 1280, origin bottom left: in the 450 x 720 window that
# is (128, 510) from the top left.
xdotool mousemove --window "$window" 128 510 click 1
if ! until_true "$patience" look '.scenes == ["StartScreen", "HallSelectionScreen"]'; then
  echo "the click did not open the hall selection; state was:" >&2
  tail -n 1 "$work/state.txt" >&2
  tail -20 "$work/salon.log" >&2
  exit 1
fi
echo "shot after_click.png" >&7 # the end of the input then ends the run
exec 7>&-
feeder=""
status=0
wait "$salonPid" || status=$?
salonPid=""
if [ "$status" -ne 0 ]; then
  echo "salon exited with $status" >&2
  cat "$work/salon.log" >&2
  exit 1
fi
echo "window test: Play opened the hall selection (screenshot $work/out/after_click.png)"

# The interactive window, no script: Escape on the title is the back key, and the desktop host
# ends the program. The key goes through the X server's test extension to the window under the
# pointer, so its release after the program has ended (and its window is gone) is no error.
SDL_VIDEODRIVER=x11 "$salon" --data-dir "$work/data" >"$work/interactive.out" 2>"$work/interactive.log" &
salonPid=$!
window=$(xdotool search --sync --onlyvisible --name "Salon" | head -n 1)
xdotool mousemove --window "$window" 100 100
# The title shows the banner as it is built; until it runs, the back key has nobody to reach.
until_true "$patience" grep -q "host: showAdBannerAtTopSide" "$work/interactive.log" ||
  { echo "the title did not start" >&2; exit 1; }
# A key pressed before the title runs is not seen: press it until the program ends.
ended() { ! kill -0 "$salonPid" 2>/dev/null; }
press_escape_until_ended() {
  ended && return 0
  xdotool key Escape
  until_true 1 ended
}
if ! until_true "$patience" press_escape_until_ended; then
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
