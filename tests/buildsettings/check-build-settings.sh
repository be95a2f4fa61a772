#!/usr/bin/env bash
# Configures the project in a scratch directory with build settings that
# hold a quote, a backslash and text shaped like code, compiles a probe
# against the header the program reads them from, and checks that both
# settings arrive byte for byte, as text.
# usage: check-build-settings.sh SOURCE_DIR CXX
set -euo pipefail
source_dir=$1
cxx=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

caption='جامعة "المستقبل" \ 100% ; */ ??/'
url='http://records.example/a"b\c?q=1;x=2#"); int injected = 1; //'

cmake -S "$source_dir" -B "$scratch/build" -DGPA_BUILD_TESTS=OFF \
    "-DUniversitySiteCaption=$caption" "-DStudentRecordsUrl=$url" >"$scratch/configure.log" \
    || { cat "$scratch/configure.log"; echo "FAIL: the project does not configure"; exit 1; }
header=$scratch/build/ui/buildconfig.h
[ -f "$header" ] || { echo "FAIL: no $header"; exit 1; }
"$cxx" -std=c++20 -Wall -Wextra -pedantic -Werror -I "$scratch/build/ui" \
    "$source_dir/tests/buildsettings/probe.cpp" -o "$scratch/probe" \
    || { echo "FAIL: the settings break the build"; cat "$header"; exit 1; }
printf '%s\n%s\n' "$caption" "$url" >"$scratch/expected"
"$scratch/probe" >"$scratch/got"
if ! cmp -s "$scratch/expected" "$scratch/got"; then
    echo "FAIL: the settings did not arrive as they were given"
    diff "$scratch/expected" "$scratch/got" || true
    exit 1
fi
echo "both build settings arrive exactly, quote and backslash included"
