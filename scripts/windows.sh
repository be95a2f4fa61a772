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

# The installer's file list, made from a staged folder: NSIS macros that
# write each file (GPA_INSTALL_FILES), insert a macro for each file's path
# (GPA_FOR_EACH_FILE MACRO: checking, listing, deleting) and remove each
# folder if empty (GPA_REMOVE_FOLDERS, deepest first), and the size for
# Apps & features (SIZE_KB). The names are plain ASCII: the installed
# folder's list of them is read back whatever Windows' code page.
#   file_list STAGE OUT.nsh
file_list() {
    local stage=$1 out=$2 files
    files=$(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort) &&
    [ -n "$files" ] &&
    if LC_ALL=C grep -q '["$`\\]\|[^ -~]' <<<"$files"; then
        echo "windows: a staged file name NSIS cannot quote or that is not ASCII" >&2
        return 1
    fi &&
    awk -v stage="$stage" -v kb="$(du -sk --apparent-size "$stage" | cut -f1)" '
        function folder(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "" }
        function windows(path) { gsub("/", "\\", path); return path }
        { file[NR] = $0 }
        END {
            print "!macro GPA_INSTALL_FILES"
            for (i = 1; i <= NR; i++) {
                dir = folder(file[i])
                if (i == 1 || dir != folder(file[i - 1]))
                    printf "    SetOutPath \"$INSTDIR%s\"\n", dir == "" ? "" : "\\" windows(dir)
                printf "    File \"%s/%s\"\n", stage, file[i]
            }
            print "!macroend"
            print "!macro GPA_FOR_EACH_FILE what"
            for (i = 1; i <= NR; i++)
                printf "    !insertmacro ${what} \"%s\"\n", windows(file[i])
            print "!macroend"
            # Every folder and its parents, the deepest first.
            for (i = 1; i <= NR; i++)
                for (dir = folder(file[i]); dir != ""; dir = folder(dir))
                    dirs[dir] = 1
            n = 0
            for (dir in dirs) list[++n] = dir
            for (i = 1; i <= n; i++)
                for (j = i + 1; j <= n; j++)
                    if (length(list[j]) > length(list[i]) || (length(list[j]) == length(list[i]) && list[j] < list[i])) {
                        t = list[i]; list[i] = list[j]; list[j] = t
                    }
            print "!macro GPA_REMOVE_FOLDERS"
            for (i = 1; i <= n; i++)
                printf "    RMDir \"$INSTDIR\\%s\"\n", windows(list[i])
            print "!macroend"
            printf "!define SIZE_KB %d\n", kb
        }' <<<"$files" >"$out"
}

# NSIS's Arabic texts say both تنصيب and تثبيت for installing, and call the
# installer منصّب: the installer's copy says تثبيت and برنامج التثبيت
# throughout, as the installer's own texts do.
arabic_texts() {
    local nsis=/usr/share/nsis/Contrib/Language\ files out=$1 file
    mkdir -p "$out" &&
    for file in Arabic.nlf Arabic.nsh; do
        sed -e 's/المنصّب/برنامج التثبيت/g; s/منصّب/برنامج تثبيت/g; s/منصب/برنامج تثبيت/g' \
            -e 's/تنصيب/تثبيت/g' "$nsis/$file" >"$out/$file" || return 1
    done &&
    ! grep -q 'نصيب\|نصّب\|منصب' "$out"/Arabic.*
}

# makensis: pack OUTFILE STAGE FILE-LIST [makensis options]
pack() {
    local build out=$1 stage=$2 list=$3
    shift 3
    build=$(realpath "$BUILD_DIR") &&
    rm -f "$out" &&
    makensis -V2 -INPUTCHARSET UTF8 "$@" \
        -DSTAGE="$stage" -DICON="$build/app/gpa-calculator.ico" \
        -DINFO="$build/installer-info.nsh" -DFILES="$list" -DLANGDIR="$build/installer-texts" \
        -DOUTFILE="$out" resources/gpa-calculator.nsi
}

installer() {
    local build
    build=$(realpath "$BUILD_DIR") &&
    arabic_texts "$build/installer-texts" &&
    file_list "$build/stage" "$build/installer-files.nsh" &&
    pack "$build/gpa-calculator-setup.exe" "$build/stage" "$build/installer-files.nsh"
}

# More installers for the install check, quickly packed: an earlier build,
# whose layout had one more face, a later one, and 2.07 as released.
check_installers() {
    local build checks
    build=$(realpath "$BUILD_DIR") &&
    checks="$build/install-check" &&
    rm -rf "$checks" && mkdir -p "$checks" &&
    cp -al "$build/stage" "$checks/stage-earlier" &&
    printf 'a face of the earlier layout\n' >"$checks/stage-earlier/fonts/EarlierLayout.ttf" &&
    file_list "$checks/stage-earlier" "$checks/earlier-files.nsh" &&
    pack "$checks/earlier-setup.exe" "$checks/stage-earlier" "$checks/earlier-files.nsh" \
        -X"SetCompressor /FINAL zlib" -DVERSION=2.06 -DVERSION_NUMBER=2.6.0.0 &&
    pack "$checks/later-setup.exe" "$build/stage" "$build/installer-files.nsh" \
        -X"SetCompressor /FINAL zlib" -DVERSION=99.0 -DVERSION_NUMBER=99.0.0.0 &&
    # Version 2.07 as released: its installer, and its layout (no licences,
    # every DejaVu Sans face).
    cp -al "$build/stage" "$checks/stage-2.07" &&
    rm -r "$checks/stage-2.07/licenses" &&
    cp /usr/share/fonts/truetype/dejavu/DejaVuSans{-Oblique,-BoldOblique,-ExtraLight,Condensed-Oblique,Condensed-BoldOblique}.ttf \
        "$checks/stage-2.07/fonts/" &&
    makensis -V2 -INPUTCHARSET UTF8 -X"SetCompressor /FINAL zlib" -DSTAGE="$checks/stage-2.07" \
        -DICON="$build/app/gpa-calculator.ico" -DOUTFILE="$checks/setup-2.07.exe" -DVERSION=2.07 \
        tests/install/windows-2.07.nsi &&
    # What the check asks of Windows itself: a command line run as given, a
    # file held open, the code page.
    x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra -Werror -o "$checks/helper.exe" \
        tests/install/windows-helper.c
}

# The Linux program the installed one is compared with, of the same source:
# the Linux build's (BUILD_DIR_LINUX, default build) brought up to date when
# there is one, else one built here.
linux_program() {
    local linux=${BUILD_DIR_LINUX:-build}
    if [ ! -f "$linux/CMakeCache.txt" ]; then
        linux="$BUILD_DIR/linux"
        cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGPA_BUILD_TESTS=OFF >/dev/null || return 1
    fi
    cmake --build "$linux" --target gpa-calculator -j "$JOBS" >/dev/null &&
    realpath "$linux/app/gpa-calculator" >"$BUILD_DIR/linux-program"
}

step "Qt for Windows" env JOBS="$JOBS" scripts/windows-qt.sh "$QT_PREFIX"
step "configure" configure
step "build" cmake --build "$BUILD_DIR" -j "$JOBS"
step "tests under Wine" run_tests
step "stage" stage
step "installer" installer
step "installers for the check" check_installers
step "the Linux program to compare with" linux_program
step "installer under Wine" scripts/windows-install-check.sh "$BUILD_DIR" "$(cat "$BUILD_DIR/linux-program")"
echo "windows: $BUILD_DIR/gpa-calculator-setup.exe" >&2
