#!/usr/bin/env bash
# The Windows program, built on this Debian machine (./project.sh windows):
# Qt for Windows (built once, then reused), the program cross-built with
# MinGW-w64, the core and window tests under Wine, and the NSIS installer
#   $BUILD_DIR/gpa-calculator-setup.exe   (BUILD_DIR=build-windows)
# which is then installed silently into a fresh Wine prefix, started from its
# Start-menu entry (a picture of the screen in $BUILD_DIR/installed.png) and
# uninstalled again.
# The Windows Qt lives outside the repository, in $GPA_WINDOWS_QT (default
# ~/.cache/gpa-calculator/qt-VERSION-mingw-w64, VERSION the host Qt's, whose
# tools it uses). Each step says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-windows}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
HOST_QT=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/^[0-9]*://; s/[+~-].*//')
QT_PREFIX=${GPA_WINDOWS_QT:-${XDG_CACHE_HOME:-$HOME/.cache}/gpa-calculator/qt-$HOST_QT-mingw-w64}

# Each step is one command or function; inside `if` the shell does not stop
# at a failing command, so the functions chain theirs with &&.
step() {
    local name=$1 started=$SECONDS
    shift
    echo "== windows: $name" >&2
    if ! "$@"; then
        echo "windows: $name FAILED" >&2
        exit 1
    fi
    echo "== windows: $name took $((SECONDS - started))s" >&2
}

configure() {
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DGPA_BUILD_TESTS=ON \
        -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
}

run_tests() {
    # A fresh Wine prefix is made once, before the tests start in parallel.
    "$BUILD_DIR/wine-run.sh" cmd /c exit 0 &&
    ctest --test-dir "$BUILD_DIR" -L 'core|ui' --no-tests=error --output-on-failure -j "$JOBS"
}

stage() {
    rm -rf "$BUILD_DIR/stage" &&
    cmake --install "$BUILD_DIR" --prefix "$BUILD_DIR/stage" >/dev/null &&
    # Without their symbols the DLLs are half their size.
    find "$BUILD_DIR/stage" \( -name '*.dll' -o -name '*.exe' \) \
        -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

installer() {
    local build version
    build=$(realpath "$BUILD_DIR") &&
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt") &&
    [ -n "$version" ] &&
    rm -f "$build/gpa-calculator-setup.exe" &&
    makensis -V2 -INPUTCHARSET UTF8 \
        -DSTAGE="$build/stage" -DICON="$build/app/gpa-calculator.ico" \
        -DOUTFILE="$build/gpa-calculator-setup.exe" -DVERSION="$version" \
        resources/gpa-calculator.nsi
}

step "Qt for Windows" env JOBS="$JOBS" scripts/windows-qt.sh "$QT_PREFIX"
step "configure" configure
step "build" cmake --build "$BUILD_DIR" -j "$JOBS"
step "tests under Wine" run_tests
step "stage" stage
step "installer" installer
step "installer under Wine" scripts/windows-install-check.sh \
    "$BUILD_DIR/gpa-calculator-setup.exe" "$BUILD_DIR/installed.png"
echo "windows: $BUILD_DIR/gpa-calculator-setup.exe" >&2
