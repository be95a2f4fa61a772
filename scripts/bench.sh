#!/usr/bin/env bash
# Start-up, memory and response benchmarks of the calculator beside a bare
# Qt Widgets program (the floor) built in the same tree with the same flags.
# Installs what is missing, builds a Release tree with the benchmarks into
# build-bench/, runs everything on a private X server and prints a table.
#
#   scripts/bench.sh            BENCH_RUNS (default 10, at least 10) runs each
#   BUILD_DIR=/tmp/b scripts/bench.sh
#   scripts/bench.sh compare [REV...]
#                               start-up only: the program at each REV
#                               (default: the newest tag, else HEAD~1) built
#                               beside the working tree's, all started in the same
#                               interleaved rounds with the bare Qt window and
#                               the content floor (the semester window's
#                               widgets in Qt's default font); BENCH_RUNS
#                               rounds (default 15), three under callgrind
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-bench}
MODE=${1:-all}
case "$MODE" in
all) RUNS=${BENCH_RUNS:-10}; [ "$RUNS" -lt 10 ] && RUNS=10 ;;
compare) RUNS=${BENCH_RUNS:-15}
         shift
         BASE_REVS=("$@")
         [ ${#BASE_REVS[@]} -gt 0 ] \
             || BASE_REVS=("$(git describe --tags --abbrev=0 2>/dev/null || echo HEAD~1)") ;;
*) echo "usage: $0 [compare [REV...]]" >&2; exit 2 ;;
esac
JOBS=$(nproc 2>/dev/null || echo 2)

source scripts/install-missing.sh
mapfile -t PACKAGES < <(packages bench)

install_missing "${PACKAGES[@]}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DGPA_BUILD_BENCH=ON -DGPA_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" >/dev/null

app=$BUILD_DIR/app/gpa-calculator
floor=$BUILD_DIR/bench/gpa-bench-floor
watch=$BUILD_DIR/bench/gpa-bench-firstpaint
responses=$BUILD_DIR/bench/gpa-bench-responses
core=$BUILD_DIR/bench/gpa-bench-core
synthetic=$BUILD_DIR/bench/gpa-bench-synthetic

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server whose root is black: an unpainted window shows black.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
# As on a desktop: the X platform, and a runtime directory.
unset QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "bench: $1" >&2
    tail -n 20 "$work"/*.log >&2 || true
    exit 1
}
median() {
    sort -g "$1" | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2
                                        printf (m == int(m) || m > 1e6 ? "%.0f\n" : "%.2f\n"), m}'
}
field() { sed -n "s/.*\\b$1=\([0-9.]*\).*/\1/p"; }
# The command line of each program that is started like the calculator.
command_of() {
    case "$1" in
    app) cmd=("$app") ;;
    floor) cmd=("$floor" --stay) ;;
    synth) cmd=("$synthetic" "$work/form2.json") ;;
    esac
}

# The semester window describes its first frame for the synthetic window.
"$synthetic" --describe "$work/form2.json" 2>>"$work/programs.log" \
    || fail "the semester window could not be described"

# Callgrind's instructions of "${cmd[@]}" (WHO in messages), its dumps in
# FILE*: part 1 of the dumps runs from the dynamic loader to the end of the
# first paintAndFlush(), the first frame handed to the X server.
instructions_to_first_paint() {
    "$watch" --signal TERM --timeout 300 -- valgrind --tool=callgrind \
        --dump-after='QWidgetRepaintManager::paintAndFlush()' \
        --callgrind-out-file="$2" "${cmd[@]}" >/dev/null 2>>"$work/callgrind.log" \
        || fail "$1 did not paint under callgrind"
    [ -s "$2.1" ] || fail "$1: no callgrind dump at the first paint"
    sed -n 's/^summary: //p' "$2.1"
}

if [ "$MODE" = compare ]; then
    source scripts/bench-compare.sh
    exit 0
fi

echo "Start-up and memory: $RUNS runs each, interleaved..." >&2
for i in $(seq "$RUNS"); do
    # Rotate which goes first, so that none always meets warm caches.
    case $((i % 3)) in
    1) order="floor app synth" ;;
    2) order="app synth floor" ;;
    *) order="synth floor app" ;;
    esac
    for who in $order; do
        command_of "$who"
        # Ended half a second after its paint, so that the end figure holds
        # what the program does right after it too.
        out=$("$watch" --settle 500 -- "${cmd[@]}" 2>>"$work/programs.log") || fail "$who did not paint"
        echo "$out" | field ms >>"$work/$who.ms"
        echo "$out" | field paint_kb >>"$work/$who.rss"
        echo "$out" | field maxrss_kb >>"$work/$who.rssend"
    done
done

echo "Instructions (callgrind): $RUNS runs each, interleaved..." >&2
for i in $(seq "$RUNS"); do
    for who in floor app synth; do
        command_of "$who"
        instructions_to_first_paint "$who" "$work/cg.$who.$i" >>"$work/$who.ir"
    done
done

echo "Responses: $RUNS samples each, and $RUNS fresh processes per first show..." >&2
"$responses" --samples "$RUNS" >"$work/responses" 2>>"$work/programs.log" \
    || fail "the response benchmark failed"
for i in $(seq "$RUNS"); do
    for c in floor form1 form3 form4 form5; do
        out=$("$responses" --cold "$c" 2>>"$work/programs.log") || fail "first show of $c failed"
        echo "$out" | awk '{print $2}' >>"$work/cold.$c"
    done
done

echo "Core: Google Benchmark, $RUNS repetitions, randomly interleaved..." >&2
"$core" --benchmark_repetitions="$RUNS" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv \
    >"$work/core.csv" 2>/dev/null

# ---- the table ----
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
verdict() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g ? "ok" : "OVER")}'; }
row() { printf '%-44s %12s %12s %8s %8s  %s\n' "$@"; }
response() { awk -v c="$1" '$1 == c {print $2}' "$work/responses"; }
spread() { awk -v c="$1" '$1 == c {printf "%.1f-%.1f", $3, $4}' "$work/responses"; }
corens() { awk -F, -v n="\"$1_median\"" '$1 == n {printf "%.1f", $4}' "$work/core.csv"; }

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'); Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')"
echo "Medians of $RUNS; ratios are program / floor, measured in the same run."
echo
row "Start-up (whole process)" program floor ratio goal verdict
for m in "exec to first paint on X (ms):ms:1.35" "peak resident memory at first paint (KiB):rss:1.20" \
         "instructions to end of first paint:ir:1.8" "peak resident memory 0.5 s later (KiB):rssend:"; do
    IFS=: read -r label ext goal <<<"$m"
    p=$(median "$work/app.$ext"); f=$(median "$work/floor.$ext"); r=$(ratio "$p" "$f")
    if [ -n "$goal" ]; then
        row "  $label" "$p" "$f" "${r}x" "<=${goal}x" "$(verdict "$r" "$goal")"
    else
        row "  $label" "$p" "$f" "${r}x" "" ""
    fi
done
echo
echo "The same first frame as plain Qt widgets (no logic): the toolkit's part, and the program's beyond it"
row "  (synthetic window)" synthetic floor ratio "program/" synthetic
for m in "exec to first paint on X (ms):ms" "peak resident memory at first paint (KiB):rss" \
         "instructions to end of first paint:ir"; do
    IFS=: read -r label ext <<<"$m"
    s=$(median "$work/synth.$ext"); f=$(median "$work/floor.$ext"); p=$(median "$work/app.$ext")
    row "  $label" "$s" "$f" "$(ratio "$s" "$f")x" "$(ratio "$p" "$s")x" ""
done
echo
row "Responses, input to repaint on X (ms)" program floor "min-max" goal verdict
for c in pick-nine-courses compute-grades-nine-rows semester-gpa cumulative-gpa; do
    p=$(response "$c")
    row "  $c" "$p" "$(response floor-click-label)" "$(spread "$c")" "<=16" "$(verdict "$p" 16)"
done
for n in 1 3 4 5; do
    p=$(response "first-show-form$n")
    row "  first-show-form$n (warm process)" "$p" "$(response floor-first-show)" \
        "$(spread "first-show-form$n")" "<=30" "$(verdict "$p" 30)"
    p=$(median "$work/cold.form$n")
    row "  first-show-form$n (fresh process)" "$p" "$(median "$work/cold.floor")" "" "<=30" \
        "$(verdict "$p" 30)"
done
echo "  (floor: a click that changes a label; the first show of a one-label window)"
echo
row "Core (ns per call set)" core std ratio goal verdict
for pair in "TextToNumber x8:BM_TextToNumber:BM_StdFromChars:1.5" \
            "NumberToText x8:BM_NumberToText:BM_StdToChars:1.5"; do
    IFS=: read -r label ours theirs goal <<<"$pair"
    p=$(corens "$ours"); f=$(corens "$theirs"); r=$(ratio "$p" "$f")
    row "  $label" "$p" "$f" "${r}x" "<=${goal}x" "$(verdict "$r" "$goal")"
done
row "  EvaluateRow over nine rows" "$(corens BM_EvaluateRowNineRows)" "" "" "" ""
row "  ComputeTotals over nine rows" "$(corens BM_ComputeTotalsNineRows)" "" "" "" ""
