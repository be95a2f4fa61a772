#!/usr/bin/env bash
# Starts the program on a private X server and saves a screenshot of the
# whole screen once a window shows, waiting at most SECONDS (default 10):
#   scripts/screenshot.sh OUT.png [SECONDS]
set -euo pipefail
out=${1:?usage: scripts/screenshot.sh OUT.png [SECONDS]}
wait=${2:-10}
bin=${GPA_BIN:-build/app/gpa-calculator}

# Whatever has started is stopped, also on an early Ctrl-C.
xvfb=
app=
displayfile=$(mktemp)
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -f "$displayfile"
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A private X server on a free display, black behind the windows; it writes
# its display number once it is ready.
Xvfb -displayfd 3 -br -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
display=:$(cat "$displayfile")

DISPLAY=$display "$bin" &
app=$!
# Ready once a window is painted: the screen holds more than its black and
# one other colour. At most $wait seconds.
deadline=$((SECONDS + ${wait%.*} + 1))
until DISPLAY=$display import -window root "$out" 2>/dev/null \
        && [ "$(identify -format %k "$out")" -gt 2 ]; do
    kill -0 "$app" 2>/dev/null || { echo "screenshot: $bin ended before it showed a window" >&2; exit 1; }
    [ "$SECONDS" -lt "$deadline" ] || { echo "screenshot: no window within $wait s" >&2; exit 1; }
    sleep 0.1
done
