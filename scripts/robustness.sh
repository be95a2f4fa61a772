#!/usr/bin/env bash
# Robustness checks beyond the unit tests:
#   scripts/robustness.sh fuzz [seconds]        libFuzzer on the core, about `seconds` in all (60)
#   scripts/robustness.sh sanitize              every test under AddressSanitizer and UBSan
#   scripts/robustness.sh memcheck              one whole semester under valgrind memcheck
#   scripts/robustness.sh monkey [events] [seed] the random walk over the windows
# Needs clang with its runtime (libclang-rt-14-dev) for fuzz and valgrind for
# memcheck. Build directories: build-fuzz/, build-asan/ and $BUILD_DIR (build/).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc 2>/dev/null || echo 2)
FUZZ_TARGETS=(text_to_number number_round_trip grading plan)
export QT_QPA_PLATFORM=offscreen

# The longest input each target gets: long enough for a number beyond the
# range of a double typed in full, nine rows of cells, or the six fields
# of a plan.
max_len() {
    case "$1" in
    text_to_number) echo 400 ;;
    number_round_trip) echo 8 ;;
    grading) echo 256 ;;
    plan) echo 256 ;;
    esac
}

build_target() {
    local dir=$1 target=$2
    shift 2
    if [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
        cmake -S . -B "$dir" "$@" >/dev/null
    fi
    if ! cmake --build "$dir" -j "$JOBS" --target "$target"; then
        echo "robustness: could not build $target in $dir" >&2
        exit 1
    fi
}

run_fuzz() {
    local total=${1:-60}
    local each=$(( total / ${#FUZZ_TARGETS[@]} ))
    [ "$each" -ge 1 ] || each=1
    cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DGPA_CORE_DIR="$PWD/core" >/dev/null
    cmake --build build-fuzz -j "$JOBS"
    mkdir -p build-fuzz/artifacts
    local failed=0
    for target in "${FUZZ_TARGETS[@]}"; do
        # New inputs go to the build directory; the committed seeds stay as they are.
        local work="build-fuzz/corpus/$target"
        mkdir -p "$work"
        echo "== fuzz_$target for ${each}s"
        local log="build-fuzz/fuzz_$target.log"
        if ! "build-fuzz/fuzz_$target" -max_total_time="$each" -max_len="$(max_len "$target")" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="build-fuzz/artifacts/$target-" \
            "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
            failed=1
            tail -n 40 "$log"
            echo "robustness: fuzz_$target failed; the input is in build-fuzz/artifacts/" >&2
        fi
        grep -E '^stat::number_of_executed_units|^Done' "$log" || true
    done
    return "$failed"
}

run_sanitize() {
    local flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGPA_BUILD_TESTS=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    cmake --build build-asan -j "$JOBS"
    # Any report fails its test. The only leak suppressed is one inside
    # libdbus, which the xcb platform plugin (the browser test) brings in.
    ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        ctest --test-dir build-asan --output-on-failure -j "$JOBS" --timeout 600
}

# memcheck and monkey build their test program in $BUILD_DIR, which gets
# its tests configured if it had been configured without.
run_memcheck() {
    build_target "$BUILD_DIR" tst_semester_scenario -DBUILD_TESTING=ON
    local program
    program=$(find "$BUILD_DIR" -name tst_semester_scenario -type f -perm -u+x | head -n 1)
    valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
        --errors-for-leak-kinds=definite --show-leak-kinds=definite --track-origins=yes \
        "$program"
}

run_monkey() {
    local events=${1:-20000} seed=${2:-$RANDOM}
    build_target "$BUILD_DIR" tst_monkey -DBUILD_TESTING=ON
    local program
    program=$(find "$BUILD_DIR" -name tst_monkey -type f -perm -u+x | head -n 1)
    echo "== monkey: $events events, seed $seed"
    GPA_MONKEY_EVENTS=$events GPA_MONKEY_SEED=$seed "$program"
}

case "${1:-}" in
fuzz) run_fuzz "${2:-60}" ;;
sanitize) run_sanitize ;;
memcheck) run_memcheck ;;
monkey) run_monkey "${2:-}" "${3:-}" ;;
*)
    echo "usage: $0 fuzz [seconds] | sanitize | memcheck | monkey [events] [seed]" >&2
    exit 2
    ;;
esac
