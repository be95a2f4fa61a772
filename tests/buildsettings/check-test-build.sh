#!/usr/bin/env bash
# The README's quick loop tests the code as it is, in the build folder that
# `./project.sh run` (here `./project.sh build`, the same without starting
# the program) leaves behind: a copy of the source is built that way, a
# grading bound is changed in the copy, and the loop must then rebuild the
# grading test and fail. A folder configured without tests must fail the
# loop loudly instead of finding no test, or old ones.
# usage: check-test-build.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

copy=$scratch/source
mkdir "$copy"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
export BUILD_DIR=$scratch/build JOBS=${JOBS:-4}
"$copy/project.sh" build >"$scratch/build.log" 2>&1 \
    || { tail -n 30 "$scratch/build.log"; fail "./project.sh build did not build"; }
[ -x "$BUILD_DIR/app/gpa-calculator" ] || fail "no program after ./project.sh build"

# The quick loop, for the grading test alone (the whole loop builds every
# test in the same way).
quick_loop() {
    cmake --build "$BUILD_DIR" -j "$JOBS" --target tst_grading >"$scratch/loop.log" 2>&1 \
        && ctest --test-dir "$BUILD_DIR" -L 'core|ui' -R '^tst_grading$' >>"$scratch/loop.log" 2>&1
}
quick_loop || { tail -n 30 "$scratch/loop.log"; fail "the quick loop fails on the code as it is"; }
grep -q "100% tests passed, 0 tests failed out of 1" "$scratch/loop.log" \
    || { cat "$scratch/loop.log"; fail "the quick loop ran no grading test"; }
test_program=$(find "$BUILD_DIR" -name tst_grading -type f -perm -u+x | head -n 1)
before=$(stat -c %Y.%s "$test_program")

# A+'s lower bound one mark higher, whatever it is.
grading=$copy/core/grading.cpp
sed -E -i 's/\{ *([0-9]+), *5, *"A\+"/{\1 + 1, 5, "A+"/' "$grading"
grep -qE '\{[0-9]+ \+ 1, 5, "A\+"' "$grading" || fail "A+'s lower bound was not found in core/grading.cpp"
sleep 1 # a new modification time, whatever the file system's resolution
touch "$grading"
if quick_loop; then
    cat "$scratch/loop.log"
    fail "the quick loop passed on a changed grading bound"
fi
grep -q "tests failed" "$scratch/loop.log" || { cat "$scratch/loop.log"; fail "the loop failed, but not in a test"; }
[ "$(stat -c %Y.%s "$test_program")" != "$before" ] || fail "the grading test was not rebuilt"

# The same folder configured without tests: the loop fails, saying why.
cmake -S "$copy" -B "$BUILD_DIR" -DBUILD_TESTING=OFF >"$scratch/off.log" 2>&1 || fail "no configure without tests"
if ctest --test-dir "$BUILD_DIR" -L 'core|ui' --output-on-failure >"$scratch/off.log" 2>&1; then
    cat "$scratch/off.log"
    fail "ctest passed in a folder configured without tests"
fi
grep -q "BUILD_TESTING" "$scratch/off.log" || { cat "$scratch/off.log"; fail "ctest did not say why it failed"; }
echo "the quick loop rebuilt the grading test and failed on the changed bound; without tests it fails loudly"
