#!/usr/bin/env bash
# The project's two commands on a fresh Debian 12 machine:
#   ./project.sh run    installs what is missing, builds, starts the program
#   ./project.sh test   installs what is missing, builds, runs every test
#   ./project.sh windows  the Windows program and its installer, tested
#                         under Wine (scripts/windows.sh)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Debian packages: to build, to run, to test.
BUILD_PACKAGES=(g++ make cmake qt6-base-dev libcups2-dev)
RUN_PACKAGES=(libqt6widgets6 libqt6printsupport6 fonts-noto-ui-core fonts-dejavu-core qt6-translations-l10n
              xdg-utils)
TEST_PACKAGES=(xvfb xauth desktop-file-utils appstream cups printer-driver-cups-pdf poppler-utils
               clang libclang-rt-14-dev valgrind dpkg-dev lintian)
# To cross-build for Windows: Qt's Debian source, MinGW-w64, Wine, NSIS.
WINDOWS_PACKAGES=(cmake ninja-build dpkg-dev xz-utils qt6-base-dev qt6-translations-l10n
                  g++-mingw-w64-x86-64-posix wine64 nsis fontconfig fonts-noto-ui-core
                  fonts-dejavu-core imagemagick librsvg2-bin xvfb xauth xdotool openbox)

source scripts/install-missing.sh

configure_and_build() {
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD_DIR" -j "$JOBS"
}

case "${1:-}" in
run)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    configure_and_build
    exec "$BUILD_DIR/app/gpa-calculator"
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build -DGPA_BUILD_TESTS=ON
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
    # Fuzzing (about a minute), the suite again under AddressSanitizer and
    # UndefinedBehaviorSanitizer, and one whole use under valgrind.
    scripts/robustness.sh fuzz 60
    scripts/robustness.sh sanitize
    BUILD_DIR="$BUILD_DIR" scripts/robustness.sh memcheck
    ;;
windows)
    install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    # The Linux build (if there is one) is what the installed program is
    # compared with; the Windows build has its own folder.
    exec env BUILD_DIR_LINUX="$BUILD_DIR" BUILD_DIR=build-windows scripts/windows.sh
    ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
