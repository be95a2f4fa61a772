#!/usr/bin/env bash
# The Windows installer as a user meets it, on a fresh Wine prefix:
#   scripts/windows-install-check.sh SETUP.exe [SCREENSHOT.png]
# Installs silently (/S); checks that the program, its DLLs, plugin, fonts,
# translations, Start-menu entry and uninstall entry are in place; starts the
# program from its Start-menu entry on a private X server and waits for its
# semester window (saving a picture of the screen when asked); then
# uninstalls silently and checks that nothing of it is left.
set -euo pipefail

setup=$(realpath "${1:?usage: $0 SETUP.exe [SCREENSHOT.png]}")
shot=${2:-}
# Wine's programs: on the PATH, else where the wine64 package put them
# (Debian keeps them out of the PATH); its server is beside it.
find_wine() {
    command -v wine64 2>/dev/null && return 0
    dpkg-query -L wine64 2>/dev/null | grep -m1 '/wine64$'
}
wine=$(find_wine) || { echo "install check: Wine (wine64) is not installed" >&2; exit 1; }
wineserver=
for candidate in "$(dirname "$wine")/wineserver" "$(dirname "$wine")/wineserver64" \
                 "$(command -v wineserver 2>/dev/null)"; do
    [ -x "$candidate" ] && { wineserver=$candidate; break; }
done
[ -n "$wineserver" ] || { echo "install check: no wineserver beside $wine" >&2; exit 1; }
name="حاسبة المعدل"
caption="حساب المعدل الفصلي"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\gpa-calculator'

WINEPREFIX=$(mktemp -d /tmp/gpa-wine-install.XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
fail() { echo "install check: $*" >&2; exit 1; }

# A private X server on a free display, with a window manager for the frames.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
display=$(cat "$displayfile")
rm -f "$displayfile"
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }

"$wine" wineboot --init >/dev/null 2>&1
"$wine" "$setup" /S || fail "the silent install failed"
"$wineserver" -w

folder="$WINEPREFIX/drive_c/Program Files/GPA Calculator"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
for file in gpa-calculator.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
            libstdc++-6.dll platforms/qwindows.dll qt.conf translations/qtbase_ar.qm uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
compgen -G "$folder/fonts/*.ttf" >/dev/null || fail "no fonts installed"
[ -f "$link" ] || fail "no Start-menu entry \"$name\""
# Wine's console writes Arabic as "?"; an exported key is UTF-16 text.
"$wine" reg export "$key" "Z:${WINEPREFIX//\//\\}\\key.reg" /y >/dev/null 2>&1 || fail "no uninstall entry"
iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/key.reg" | grep -qF "\"DisplayName\"=\"$name\"" \
    || fail "the uninstall entry does not carry the name \"$name\""

"$wine" start /unix "$link" >/dev/null 2>&1
window=
for _ in $(seq 120); do
    window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the installed program showed no \"$caption\" window"
if [ -n "$shot" ]; then
    sleep 2
    import -window root "$shot"
fi
"$wineserver" -k
"$wineserver" -w

"$wine" "$folder/uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself; wait for it.
"$wineserver" -w
[ ! -e "$folder" ] || fail "left after uninstalling: $(ls "$folder")"
[ ! -e "$link" ] || fail "the Start-menu entry is left after uninstalling"
if "$wine" reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is left"; fi
echo "install check: installed, started, uninstalled" >&2
