#!/usr/bin/env bash
# Starts the program on a private X server and saves a screenshot of the
# whole screen: scripts/screenshot.sh OUT.png [seconds-to-wait] [xdotool-steps...]
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png}
wait=${2:-1.5}
bin=${GPA_BIN:-build/app/gpa-calculator}
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 0.5
DISPLAY=$display "$bin" &
app=$!
sleep "$wait"
DISPLAY=$display import -window root "$out"
