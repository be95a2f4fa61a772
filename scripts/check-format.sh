#!/usr/bin/env bash
# The C++ sources and headers the repository tracks are formatted by its
# .clang-format (./project.sh test runs this; `scripts/check-format.sh --fix`
# formats them in place). Exits non-zero, naming each place, when one is not.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "check-format: no sources found (not a git checkout?)" >&2; exit 1; }
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "check-format: the lines above differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files as .clang-format lays them out"
