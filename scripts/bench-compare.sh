# Sourced by scripts/bench.sh for "compare [REV]", once the working tree's
# benchmarks are built and a private X server runs: builds the program at
# BASE_REV beside them (its source from git archive, cached by commit in
# $BUILD_DIR/base-COMMIT) and prints start-up figures of both, each round a
# ratio to the bare Qt window started in the same round. It prints figures;
# it fails only when something cannot be built or started.

base_commit=$(git rev-parse --verify --quiet "$BASE_REV^{commit}") \
    || fail "no such revision: $BASE_REV"
base_short=$(git rev-parse --short "$base_commit")
base_dir=$BUILD_DIR/base-$base_commit
base_app=$base_dir/build/app/gpa-calculator
if [ ! -x "$base_app" ]; then
    echo "Building the program at $BASE_REV ($base_short)..." >&2
    rm -rf "$base_dir"
    mkdir -p "$base_dir/src"
    git archive "$base_commit" | tar -x -C "$base_dir/src"
    cmake -S "$base_dir/src" -B "$base_dir/build" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DGPA_BUILD_TESTS=OFF >"$work/base-build.log" 2>&1 \
        && cmake --build "$base_dir/build" -j "$JOBS" --target gpa-calculator \
            >>"$work/base-build.log" 2>&1 \
        || { tail -n 20 "$work/base-build.log" >&2; fail "the program at $BASE_REV did not build"; }
fi

compare_command() {
    case "$1" in
    floor) cmd=("$floor" --stay) ;;
    content) cmd=("$synthetic" --default-font "$work/form2.json") ;;
    base) cmd=("$base_app") ;;
    app) cmd=("$app") ;;
    esac
}
who_all="floor content base app"

echo "Start-up: $RUNS interleaved rounds of the bare window, the content floor," \
     "the program at $BASE_REV and the working tree's..." >&2
for i in $(seq "$RUNS"); do
    # Each round starts another of them first, so that none always meets
    # warm caches.
    case $((i % 4)) in
    0) order="floor content base app" ;;
    1) order="content base app floor" ;;
    2) order="base app floor content" ;;
    *) order="app floor content base" ;;
    esac
    for who in $order; do
        compare_command "$who"
        out=$("$watch" --settle 200 -- "${cmd[@]}" 2>>"$work/programs.log") \
            || fail "$who did not paint"
        echo "$(printf %03d "$i") $(echo "$out" | field ms) $(echo "$out" | field map_ms) $(echo "$out" | field paint_kb)" \
            >>"$work/cmp.$who"
    done
done

CALLGRIND_RUNS=${BENCH_CALLGRIND_RUNS:-3}
echo "Instructions to the end of the first paint (callgrind): $CALLGRIND_RUNS runs each..." >&2
for i in $(seq "$CALLGRIND_RUNS"); do
    for who in $who_all; do
        compare_command "$who"
        "$watch" --signal TERM --timeout 300 -- valgrind --tool=callgrind \
            --dump-after='QWidgetRepaintManager::paintAndFlush()' \
            --callgrind-out-file="$work/cgc.$who.$i" "${cmd[@]}" >/dev/null 2>>"$work/callgrind.log" \
            || fail "$who did not paint under callgrind"
        [ -s "$work/cgc.$who.$i.1" ] || fail "$who: no callgrind dump at the first paint"
        sed -n 's/^summary: //p' "$work/cgc.$who.$i.1" >>"$work/cmp.$who.ir"
    done
done

med_min_max() {
    awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                           printf "%.3f %.3f %.3f\n", m, v[1], v[NR]}'
}
column_median() {
    awk -v c="$2" '{print $c}' "$work/cmp.$1" | sort -g | med_min_max | cut -d' ' -f1
}
# Round by round, the first's time to its paint over the second's in the
# same round: the median of those ratios, the smallest and the largest.
ratio_over() {
    join "$work/cmp.$1" "$work/cmp.$2" | awk '{print $2 / $5}' | sort -g | med_min_max
}
crow() { printf '%-46s %8s %13s %9s %9s %10s %8s\n' "$@"; }

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'); Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')"
echo "$RUNS interleaved rounds; first paint is a ratio to the bare window of the same round"
echo "(median, min-max); ms are medians; instructions are callgrind's, median of $CALLGRIND_RUNS."
echo
crow "program" "paint" "(min-max)" "paint ms" "map->paint" "RSS MiB" "Minstr"
for who in $who_all; do
    case "$who" in
    floor) label="bare Qt window" ;;
    content) label="content floor (same widgets, default font)" ;;
    base) label="the program at $BASE_REV ($base_short)" ;;
    app) label="the program, working tree" ;;
    esac
    read -r r lo hi < <(ratio_over "$who" floor)
    ms=$(column_median "$who" 2)
    gap=$(awk '{print $2 - $3}' "$work/cmp.$who" | sort -g | med_min_max | cut -d' ' -f1)
    rss=$(awk '{print $4 / 1024}' "$work/cmp.$who" | sort -g | med_min_max | cut -d' ' -f1)
    ir=$(sort -g "$work/cmp.$who.ir" | med_min_max | awk '{printf "%.1f", $1 / 1e6}')
    crow "$label" "$(printf %.2f "$r")" "$(printf '%.2f-%.2f' "$lo" "$hi")" \
        "$(printf %.1f "$ms")" "$(printf %.1f "$gap")" "$(printf %.1f "$rss")" "$ir"
done
echo
for pair in "app base:working tree / $BASE_REV" "base content:$BASE_REV / content floor" \
            "app content:working tree / content floor"; do
    IFS=: read -r whos label <<<"$pair"
    read -r a b <<<"$whos"
    read -r r lo hi < <(ratio_over "$a" "$b")
    rss_a=$(awk '{print $4}' "$work/cmp.$a" | sort -g | med_min_max | cut -d' ' -f1)
    rss_b=$(awk '{print $4}' "$work/cmp.$b" | sort -g | med_min_max | cut -d' ' -f1)
    ir_a=$(sort -g "$work/cmp.$a.ir" | med_min_max | cut -d' ' -f1)
    ir_b=$(sort -g "$work/cmp.$b.ir" | med_min_max | cut -d' ' -f1)
    printf '%-46s paint %.3f (%.2f-%.2f), RSS %.3f, instructions %.3f\n' "$label" \
        "$r" "$lo" "$hi" "$(awk -v a="$rss_a" -v b="$rss_b" 'BEGIN {print a / b}')" \
        "$(awk -v a="$ir_a" -v b="$ir_b" 'BEGIN {print a / b}')"
done
