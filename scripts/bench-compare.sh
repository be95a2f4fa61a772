# Sourced by scripts/bench.sh for "compare [REV...]", once the working
# tree's benchmarks are built and a private X server runs: builds the
# program at each of BASE_REVS beside them (its source from git archive,
# cached by commit in $BUILD_DIR/base-COMMIT) and prints start-up figures of
# all, each round a ratio to the bare Qt window started in the same round.
# It prints figures; it fails only when something cannot be built or
# started.

bases=()
declare -A base_app base_label
for rev in "${BASE_REVS[@]}"; do
    commit=$(git rev-parse --verify --quiet "$rev^{commit}") || fail "no such revision: $rev"
    short=$(git rev-parse --short "$commit")
    dir=$BUILD_DIR/base-$commit
    if [ ! -x "$dir/build/app/gpa-calculator" ]; then
        echo "Building the program at $rev ($short)..." >&2
        rm -rf "$dir"
        mkdir -p "$dir/src"
        git archive "$commit" | tar -x -C "$dir/src"
        cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_TESTING=OFF -DGPA_BUILD_TESTS=OFF >"$work/base-build.log" 2>&1 \
            && cmake --build "$dir/build" -j "$JOBS" --target gpa-calculator \
                >>"$work/base-build.log" 2>&1 \
            || { tail -n 20 "$work/base-build.log" >&2; fail "the program at $rev did not build"; }
    fi
    bases+=("base$short")
    base_app[base$short]=$dir/build/app/gpa-calculator
    base_label[base$short]="the program at $rev"
    [ "$rev" = "$short" ] || base_label[base$short]+=" ($short)"
done

compare_command() {
    case "$1" in
    floor) cmd=("$floor" --stay) ;;
    content) cmd=("$synthetic" --default-font "$work/form2.json") ;;
    app) cmd=("$app") ;;
    *) cmd=("${base_app[$1]}") ;;
    esac
}
who_all=(floor content "${bases[@]}" app)
count=${#who_all[@]}

echo "Start-up: $RUNS interleaved rounds of the bare window, the content floor," \
     "the program at ${BASE_REVS[*]} and the working tree's..." >&2
for i in $(seq "$RUNS"); do
    # Each round starts another of them first, so that none always meets
    # warm caches.
    first=$((i % count))
    order=("${who_all[@]:first}" "${who_all[@]:0:first}")
    for who in "${order[@]}"; do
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
    for who in "${who_all[@]}"; do
        compare_command "$who"
        instructions_to_first_paint "$who" "$work/cgc.$who.$i" >>"$work/cmp.$who.ir"
    done
done

med_min_max() {
    awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                           printf "%.3f %.3f %.3f\n", m, v[1], v[NR]}'
}
median_of() { sort -g | med_min_max | cut -d' ' -f1; }
# Round by round, the first's time to its paint over the second's in the
# same round: the median of those ratios, the smallest and the largest.
ratio_over() {
    join "$work/cmp.$1" "$work/cmp.$2" | awk '{print $2 / $5}' | sort -g | med_min_max
}
label_of() {
    case "$1" in
    floor) echo "bare Qt window" ;;
    content) echo "content floor (same widgets, default font)" ;;
    app) echo "the program, working tree" ;;
    *) echo "${base_label[$1]}" ;;
    esac
}
crow() { printf '%-46s %8s %13s %9s %10s %8s %8s\n' "$@"; }

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'); Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')"
echo "$RUNS interleaved rounds; paint is exec to first paint on X as a ratio to the bare window"
echo "of the same round (median, min-max); ms are medians; instructions are callgrind's to the"
echo "end of the first paint, median of $CALLGRIND_RUNS."
echo
crow "program" "paint" "(min-max)" "paint ms" "map->paint" "RSS MiB" "Minstr"
for who in "${who_all[@]}"; do
    read -r r lo hi < <(ratio_over "$who" floor)
    ms=$(awk '{print $2}' "$work/cmp.$who" | median_of)
    gap=$(awk '{print $2 - $3}' "$work/cmp.$who" | median_of)
    rss=$(awk '{print $4 / 1024}' "$work/cmp.$who" | median_of)
    ir=$(median_of <"$work/cmp.$who.ir")
    crow "$(label_of "$who")" "$(printf %.2f "$r")" "$(printf '%.2f-%.2f' "$lo" "$hi")" \
        "$(printf %.1f "$ms")" "$(printf %.1f "$gap")" "$(printf %.1f "$rss")" \
        "$(awk -v v="$ir" 'BEGIN {printf "%.1f", v / 1e6}')"
done
echo
pairs=()
for b in "${bases[@]}"; do pairs+=("app $b"); done
for b in "${bases[@]}" app; do pairs+=("$b content"); done
for pair in "${pairs[@]}"; do
    read -r a b <<<"$pair"
    read -r r lo hi < <(ratio_over "$a" "$b")
    rss_a=$(awk '{print $4}' "$work/cmp.$a" | median_of)
    rss_b=$(awk '{print $4}' "$work/cmp.$b" | median_of)
    ir_a=$(median_of <"$work/cmp.$a.ir")
    ir_b=$(median_of <"$work/cmp.$b.ir")
    printf '%s / %s:\n    paint %.3f (%.2f-%.2f), RSS %.3f, instructions %.3f\n' \
        "$(label_of "$a")" "$(label_of "$b")" "$r" "$lo" "$hi" \
        "$(awk -v a="$rss_a" -v b="$rss_b" 'BEGIN {print a / b}')" \
        "$(awk -v a="$ir_a" -v b="$ir_b" 'BEGIN {print a / b}')"
done
