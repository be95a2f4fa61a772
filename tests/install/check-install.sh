#!/usr/bin/env bash
# Installs the build into a scratch root and checks what a desktop expects:
# the program, a valid desktop entry, a scalable icon and valid AppStream
# metainfo; then builds the Debian package and checks its control data.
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

(cd "$build_dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build_dir"/gpa-calculator_*.deb | head -1)
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6'
dpkg-deb --field "$deb" Depends | grep -q 'fonts-noto-ui-core'
# Qt's own texts (context menus, the file dialog) in Arabic.
dpkg-deb --field "$deb" Depends | grep -q 'qt6-translations-l10n'
dpkg-deb --contents "$deb" >"$root/contents"
grep -q './usr/bin/gpa-calculator' "$root/contents"
grep -q './usr/share/applications/gpa-calculator.desktop' "$root/contents"
echo "installed files, desktop entry, metainfo and $(basename "$deb") are in order"
