#!/usr/bin/env bash
# Pictures of the five windows and the printout, made on a private X
# server: scripts/screenshots.sh [OUTPUT_FOLDER] (default docs/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
build=${BUILD_DIR:-build}
mkdir -p "$out"
# The tools are built only when asked for.
cmake -S . -B "$build" -DGPA_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target gpa-screenshots -j "$(nproc)" >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/gpa-screenshots" "$out"
if command -v pdftoppm >/dev/null; then
    pdftoppm -png -r 60 -singlefile "$out/printout.pdf" "$out/printout"
fi
ls -1 "$out"
