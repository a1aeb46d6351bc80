#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts Xvfb on a free display, runs the sample in a 400 x 640 window, clicks it at window
# pixel (100, 160) and expects the logged touch at design (200, 960): the design space is
# 800 x 1280, twice the window, with y up. Then Escape (the back key) must end the program.
set -u
sample="$1"
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
sample_pid=""
cleanup() {
    [ -n "$sample_pid" ] && kill "$sample_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses: no lock file and no socket.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 150); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            break
        fi
        xvfb_pid=""
    fi
done
if [ -z "$display" ]; then
    echo "FAIL: could not start Xvfb on any display"
    cat "$work/xvfb.log"
    exit 1
fi
export DISPLAY="$display"
export SDL_VIDEODRIVER=x11

"$sample" --size 400x640 >"$work/sample.log" 2>&1 &
sample_pid=$!

window=""
for _ in $(seq 1 300); do
    window="$(xdotool search --name '^engine_sample$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    kill -0 "$sample_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "FAIL: the sample window did not appear"
    cat "$work/sample.log"
    exit 1
fi
# A click before the sample runs its first frame is not seen: click until a touch is logged.
# Every wait here is for something to happen, bounded only so that a broken build fails.
found=""
for _ in $(seq 1 90); do
    xdotool mousemove --window "$window" 100 160 click 1
    for _ in $(seq 1 10); do
        if grep -q "touch began at design" "$work/sample.log"; then found=yes; break 2; fi
        sleep 0.1
    done
done
cat "$work/sample.log"
if [ -z "$found" ]; then
    echo "FAIL: no touch was logged after the click"
    exit 1
fi
line="$(grep -m1 "touch began at design" "$work/sample.log")"
x="$(echo "$line" | sed -E 's/.*design \(([-0-9.]+), ([-0-9.]+)\).*/\1/')"
y="$(echo "$line" | sed -E 's/.*design \(([-0-9.]+), ([-0-9.]+)\).*/\2/')"
# Within 2.5 design points (a pixel of the window is 2 of them).
if ! awk -v x="$x" -v y="$y" 'BEGIN { exit !((x-200)^2 < 6.25 && (y-960)^2 < 6.25) }'; then
    echo "FAIL: the click at window pixel (100, 160) arrived at design ($x, $y), expected (200, 960)"
    exit 1
fi

# Escape is the back key; the sample quits on it.
# The pointer is over the window, so (with no window manager) it has the keyboard focus.
# The key goes through the X server's test extension, not to the window, so its release after the
# sample has gone is no error.
xdotool key Escape
for _ in $(seq 1 900); do
    kill -0 "$sample_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$sample_pid" 2>/dev/null; then
    echo "FAIL: the sample did not quit on Escape"
    exit 1
fi
wait "$sample_pid"
status=$?
sample_pid=""
if [ "$status" -ne 0 ]; then
    echo "FAIL: the sample exited with status $status"
    exit 1
fi
echo "PASS: click at window (100, 160) -> design ($x, $y); Escape quit the sample"
