#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own qt6-base source package with
# MinGW-w64, once; later runs find it ready and do nothing.
#   scripts/windows-qt.sh PREFIX
# PREFIX receives the Windows Qt (DLLs, plugins, CMake files). The source and
# the build tree live beside it in PREFIX.work while Qt builds; afterwards only
# the logs stay there.
# Only what the program uses is built: Core, Gui, Widgets, PrintSupport and
# Test, the Windows and offscreen platform plugins, and Qt's own copies of
# zlib, libpng, FreeType, HarfBuzz, PCRE2 and double-conversion. The host
# Qt (same version) provides moc, rcc and the other build tools.
set -euo pipefail
cd "$(dirname "$0")/.."

PREFIX=${1:?usage: $0 PREFIX}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
WORK="$PREFIX.work"
TOOLCHAIN="$PWD/cmake/mingw-w64-x86_64.cmake"
HOST_QT_VERSION=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)

CONFIGURE_OPTIONS=(
    -release -shared -opensource -confirm-license
    -nomake examples -nomake tests
    -qt-host-path /usr
    -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -no-icu -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-vulkan
    # Debian's source has no wintab headers, so no tablet input.
    -no-feature-tabletevent
    # Direct2D itself stays on: the DirectWrite font engine links against it.
    -no-feature-direct2d1_1
)

# The DLLs name their source files (__FILE__ in Qt's warnings and checks):
# as qt6-base/... and qt6-base-build/..., not where this machine built them.
PREFIX_MAPS="-ffile-prefix-map=@SRC@=qt6-base -ffile-prefix-map=@WORK@/build=qt6-base-build"

# A build made with other options (or for another host Qt) is made again.
STAMP_TEXT="qt6-base $HOST_QT_VERSION ${CONFIGURE_OPTIONS[*]} $PREFIX_MAPS"
STAMP="$PREFIX/.gpa-windows-qt"
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$STAMP_TEXT" ]; then
    echo "windows-qt: ready in $PREFIX" >&2
    exit 0
fi

# The source of the host's Qt, so that both are the same version.
add_source_entry() {
    grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
    local sources=/etc/apt/sources.list.d/debian.sources uris suites
    if [ -f "$sources" ]; then
        uris=$(awk '/^URIs:/ {print $2; exit}' "$sources")
        suites=$(awk '/^Suites:/ {$1=""; print substr($0, 2); exit}' "$sources")
    else
        uris=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
        suites=$(awk '$1 == "deb" {print $3; exit}' /etc/apt/sources.list)
    fi
    if [ -z "$uris" ] || [ -z "$suites" ]; then
        echo "windows-qt: no Debian archive configured" >&2
        return 1
    fi
    echo "windows-qt: adding a deb-src entry for $uris" >&2
    local sudo=()
    # shellcheck disable=SC2206 # the command and its options, split on purpose
    [ "$(id -u)" -ne 0 ] && sudo=(${INSTALL_SUDO:-sudo})
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uris" "$suites" | "${sudo[@]}" tee /etc/apt/sources.list.d/gpa-calculator-src.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
}

# PREFIX and PREFIX.work are wiped before a build: only where they are
# missing, empty or this script's own, never a folder of something else
# that GPA_WINDOWS_QT happened to name.
OWNER=.gpa-windows-qt-owner
ours() {
    [ ! -e "$1" ] || [ -f "$1/$OWNER" ] || [ -f "$1/.gpa-windows-qt" ] || [ -f "$1/configure.log" ] \
        || { [ -d "$1" ] && [ -z "$(ls -A "$1")" ]; }
}
for folder in "$PREFIX" "$WORK"; do
    ours "$folder" || {
        echo "windows-qt: refusing to remove $folder: it is not empty and this script did not make it" >&2
        exit 1
    }
done
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
touch "$WORK/$OWNER" "$PREFIX/$OWNER"
SECONDS=0
add_source_entry
( cd "$WORK" && apt-get source -qq qt6-base >/dev/null )
SRC=$(find "$WORK" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$SRC" ] || { echo "windows-qt: apt-get source qt6-base gave no source tree" >&2; exit 1; }
echo "windows-qt: source fetched in ${SECONDS}s" >&2

# Qt's qt.toolchain.cmake, which the program's build uses, names the
# toolchain file it was built with: keep a copy inside the prefix.
mkdir -p "$PREFIX/lib/cmake"
cp "$TOOLCHAIN" "$PREFIX/lib/cmake/gpa-mingw-w64-x86_64.cmake"
TOOLCHAIN="$PREFIX/lib/cmake/gpa-mingw-w64-x86_64.cmake"

FLAGS=${PREFIX_MAPS//@SRC@/$SRC}
FLAGS=${FLAGS//@WORK@/$WORK}
SECONDS=0
mkdir -p "$WORK/build"
( cd "$WORK/build" && "$SRC/configure" -prefix "$PREFIX" "${CONFIGURE_OPTIONS[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake ) >"$WORK/configure.log" 2>&1 \
    || { tail -n 40 "$WORK/configure.log" >&2; echo "windows-qt: configure failed ($WORK/configure.log)" >&2; exit 1; }
echo "windows-qt: configured in ${SECONDS}s" >&2

SECONDS=0
cmake --build "$WORK/build" --parallel "$JOBS" >"$WORK/build.log" 2>&1 \
    || { tail -n 40 "$WORK/build.log" >&2; echo "windows-qt: build failed ($WORK/build.log)" >&2; exit 1; }
cmake --install "$WORK/build" >"$WORK/install.log" 2>&1 \
    || { tail -n 20 "$WORK/install.log" >&2; echo "windows-qt: install failed" >&2; exit 1; }
echo "windows-qt: built and installed in ${SECONDS}s" >&2

# Qt's own Arabic texts (standard buttons, dialogs) come from the host's
# qt6-translations-l10n: translation files are the same on every platform.
mkdir -p "$PREFIX/translations"
cp /usr/share/qt6/translations/qtbase_ar.qm "$PREFIX/translations/"

# Not one path of this machine in what the program ships.
leaked=$(grep -lF -e "$WORK" -e "$PREFIX" "$PREFIX"/bin/*.dll "$PREFIX"/plugins/*/*.dll || true)
[ -z "$leaked" ] || { echo "windows-qt: build paths inside $leaked" >&2; exit 1; }

echo "$STAMP_TEXT" >"$STAMP"
# The source, its archives and the build tree (1.5 GB) are not needed any
# more; the logs stay.
rm -rf "$WORK/build" "$SRC" "$WORK"/*.tar.* "$WORK"/*.dsc
