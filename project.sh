#!/usr/bin/env bash
# The project's two commands on a fresh Debian 12 machine:
#   ./project.sh run    installs what is missing, builds, starts the program
#   ./project.sh build  the same without starting it
#   ./project.sh test   installs what is missing, builds, runs every test
#   ./project.sh windows  the Windows program and its installer, tested
#                         under Wine (scripts/windows.sh)
set -euo pipefail
cd "$(dirname "$0")"

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# The Debian packages (packaging/debian-packages.txt): to build, to run, to
# test, to cross-build for Windows.
source scripts/install-missing.sh
mapfile -t BUILD_PACKAGES < <(packages build)
mapfile -t RUN_PACKAGES < <(packages run)
mapfile -t TEST_PACKAGES < <(packages test)
mapfile -t WINDOWS_PACKAGES < <(packages windows)

# One build folder for both commands, always configured with its tests:
# `run` builds the program alone and leaves the tests unbuilt, so that the
# README's quick loop there (cmake --build, then ctest) always builds and
# runs the tests of the code as it is. A folder configured without tests
# would keep the test list and programs of an earlier configuration.
configure() {
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
}

build_program() {
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
    configure
    cmake --build "$BUILD_DIR" -j "$JOBS" --target gpa-calculator
}

case "${1:-}" in
run)
    build_program
    exec "$BUILD_DIR/app/gpa-calculator"
    ;;
build)
    build_program
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # The sources as .clang-format lays them out, before anything is built.
    scripts/check-format.sh
    configure
    cmake --build "$BUILD_DIR" -j "$JOBS"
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
    echo "usage: $0 run|build|test|windows" >&2
    exit 2
    ;;
esac
