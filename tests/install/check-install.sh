#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop expects:
# the program, a valid desktop entry, a scalable icon and valid AppStream
# metainfo; then builds the Debian package and checks its control data, its
# modes, the hardening of its program, and lintian's verdict.
# usage: check-install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >/dev/null
for file in usr/bin/gpa-calculator \
            usr/share/applications/gpa-calculator.desktop \
            usr/share/icons/hicolor/scalable/apps/gpa-calculator.svg \
            usr/share/metainfo/gpa-calculator.metainfo.xml; do
    [ -e "$root/$file" ] || { echo "FAIL: $file is not installed"; exit 1; }
done

desktop-file-validate "$root/usr/share/applications/gpa-calculator.desktop"
grep -q '^Name\[ar\]=' "$root/usr/share/applications/gpa-calculator.desktop"
grep -q '^Categories=.*Education' "$root/usr/share/applications/gpa-calculator.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/gpa-calculator.metainfo.xml" \
    | grep -v '^I:' || true
appstreamcli validate --no-net "$root/usr/share/metainfo/gpa-calculator.metainfo.xml" >/dev/null

# Built under the loosest umask: the modes in the package must not follow it.
(cd "$build_dir" && umask 000 && cpack -G DEB >/dev/null)
deb=$(ls -t "$build_dir"/gpa-calculator_*.deb | head -1)
depends=$(dpkg-deb --field "$deb" Depends)
# The libraries from the binary itself, the fonts and helpers by name (the
# project's list of Debian packages).
source "$source_dir/scripts/install-missing.sh"
for package in libc6 libstdc++6 libqt6widgets6 libqt6core6 $(packages depends); do
    tr ',' '\n' <<<"$depends" | awk -v p="$package" '$1 == p { found = 1 } END { exit !found }' \
        || { echo "FAIL: Depends lacks $package: $depends"; exit 1; }
done
dpkg-deb --contents "$deb" >"$root/contents"
for file in ./usr/bin/gpa-calculator ./usr/share/applications/gpa-calculator.desktop \
            ./usr/share/doc/gpa-calculator/copyright ./usr/share/doc/gpa-calculator/changelog.gz \
            ./usr/share/man/man1/gpa-calculator.1.gz; do
    grep -q " $file\$" "$root/contents" || { echo "FAIL: the package lacks $file"; exit 1; }
done
# Folders 755, files 644, the program 755, all owned by root.
awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--)$/ && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/gpa-calculator") ||
     $2 != "root/root" { print "FAIL: wrong mode or owner: " $0; bad = 1 } END { exit bad }' "$root/contents"

# Every binary in the package (the program and its modules): stripped,
# with a stack protector and read-only relocations bound at start-up.
dpkg-deb -x "$deb" "$root/deb"
binaries=0
while IFS= read -r -d '' binary; do
    readelf -h "$binary" >/dev/null 2>&1 || continue
    binaries=$((binaries + 1))
    name=${binary#"$root/deb"}
    sections=$(readelf -SW "$binary")
    segments=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    symbols=$(readelf -sW --dyn-syms "$binary")
    grep -q ' \.symtab ' <<<"$sections" && { echo "FAIL: $name is not stripped"; exit 1; }
    grep -q 'GNU_RELRO' <<<"$segments" || { echo "FAIL: $name has no RELRO"; exit 1; }
    grep -q 'BIND_NOW' <<<"$dynamic" || { echo "FAIL: $name has no BIND_NOW"; exit 1; }
    grep -q '__stack_chk_fail' <<<"$symbols" || { echo "FAIL: $name has no stack protector"; exit 1; }
done < <(find "$root/deb" -type f -print0)
[ "$binaries" -ge 1 ] || { echo "FAIL: no binary in the package"; exit 1; }

# The program loads its print module only when it is as built: stripping it
# for the package must leave what the build recorded of it.
module=$(find "$root/deb" -name gpa-calculator-print.so | head -1)
[ -n "$module" ] || { echo "FAIL: the package lacks the print module"; exit 1; }
"$build_dir/platform/gpa-module-digest" "$module" "$root/packaged-digest.cpp"
cmp -s "$root/packaged-digest.cpp" "$build_dir/platform/printmoduledigest.cpp" \
    || { echo "FAIL: the packaged print module is not as the program expects it"; exit 1; }

# Debian's own checks: no error, no warning (informational tags are shown).
lintian --fail-on error,warning --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || { echo "FAIL: lintian reports errors or warnings"; exit 1; }
echo "installed files, desktop entry, metainfo and $(basename "$deb") are in order"
