#!/usr/bin/env bash
# The Windows installer as users and release engineers meet it, on a fresh
# Wine prefix and a private X server:
#   scripts/windows-install-check.sh BUILD_DIR LINUX_PROGRAM
# BUILD_DIR holds gpa-calculator-setup.exe, its stage and file list, and
# install-check/ with an earlier and a later build's installers and 2.07's
# (scripts/windows.sh makes them); LINUX_PROGRAM is the Linux build of the
# same program. In turn:
#  1. the installer asks for no elevation (its manifest), the program
#     carries its version, maker and manifest;
#  2. per-user silent install (/CurrentUser): the user's programs folder,
#     an HKCU entry with publisher, size and help link, no HKLM entry;
#     every staged file and the licences in place; uninstalled again;
#  3. per-machine silent install (the default for an administrator, which
#     Wine's user is): Program Files and HKLM; the program started from its
#     Start-menu entry with the machine's own fonts hidden from Wine (an
#     empty fontconfig) draws its semester window as the Linux build does
#     (BUILD_DIR/installed.png, the screen; the window compared with the
#     Linux build's in BUILD_DIR/install-check/) in a window that cannot be
#     resized or maximised; while it runs, uninstalling and upgrading are
#     refused and change nothing;
#  4. a downgrade to the earlier build is refused and changes nothing;
#  5. an upgrade from the earlier build removes that build's files (its
#     layout had one more face) before installing, and the uninstall then
#     leaves nothing; an upgrade from 2.07 as released (which kept no list)
#     removes its layout and keeps another program's file in its folder;
#  6. installed with /D= into a folder with another program's files
#     (a DLL, a font, a platform plugin), and uninstalled: those survive;
# and Wine writes nothing into the user's home (no menu entries).
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR LINUX_PROGRAM}")
linux_program=$(realpath "${2:?usage: $0 BUILD_DIR LINUX_PROGRAM}")
setup="$build/gpa-calculator-setup.exe"
earlier="$build/install-check/earlier-setup.exe"
later="$build/install-check/later-setup.exe"
released="$build/install-check/setup-2.07.exe"
stage="$build/stage"
out="$build/install-check"
for file in "$setup" "$earlier" "$later" "$released"; do
    [ -f "$file" ] || { echo "install check: $file is missing" >&2; exit 1; }
done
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
# The version as the files carry it: "2.08" is 2.8.0.0.
version=$(head -n1 "$(dirname "$0")/../VERSION")
hundredths=${version#*.}
[ ${#hundredths} = 1 ] && hundredths+=0
version_fields="${version%%.*}, $((10#$hundredths)), 0, 0"
version_number="${version_fields//, /.}"
name="حاسبة المعدل"
caption="حساب المعدل الفصلي"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\gpa-calculator'

scratch=$(mktemp -d /tmp/gpa-wine-install.XXXXXX)
WINEPREFIX="$scratch/prefix"
# No menu entries, icons or file types in the user's desktop: Wine's menu
# builder is off, and what else would go to the desktop's folders goes into
# the scratch folder.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
xvfb=
linux_pid=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "$linux_pid" ] && kill "$linux_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "install check: $*" >&2; exit 1; }
mkdir -p "$out"

# A private X server on a free display, with a window manager for the frames.
displayfile="$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
display=$(cat "$displayfile")
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &

windows_path() { local path=${1#"$WINEPREFIX/drive_c"}; printf 'C:%s' "${path//\//\\}"; }
# Runs a Windows program and prints its exit code.
exit_code() { local code=0; "$wine" "$@" >/dev/null 2>&1 || code=$?; echo "$code"; }
# An uninstall entry as UTF-8 text ("" when there is none): Wine's console
# writes Arabic as "?"; an exported key is UTF-16 text.
entry() {
    rm -f "$scratch/key.reg"
    "$wine" reg export "$1\\$key" "Z:${scratch//\//\\}\\key.reg" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r'
}
# Everything the install consists of: the folder's files with sizes and
# times, both entries, both Start-menu folders.
state() {
    find "$WINEPREFIX/drive_c" -path "$WINEPREFIX/drive_c/windows" -prune -o \
        \( -path '*GPA Calculator*' -o -path '*/Tools/*' -o -name "$name.lnk" \) -type f \
        -printf '%P %s %T@\n' | LC_ALL=C sort
    entry HKLM
    entry HKCU
}
staged_files() { (cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort); }
# FOLDER holds every staged file, byte for byte, and the uninstaller.
check_complete() {
    local folder=$1 file
    while IFS= read -r file; do
        cmp -s "$stage/$file" "$folder/$file" || fail "not installed as built: $file (in $folder)"
    done < <(staged_files)
    [ -f "$folder/uninstall.exe" ] || fail "no uninstaller in $folder"
}
licences=(README.txt gpa-calculator.txt qt-LGPL-3.0.txt GPL-3.0.txt qt6-base-copyright.txt
          gcc-runtime-copyright.txt mingw-w64-winpthreads-copyright.txt
          noto-sans-arabic-ui-copyright.txt dejavu-sans-copyright.txt)
check_licences() {
    local folder=$1 file
    for file in "${licences[@]}"; do
        [ -s "$folder/licenses/$file" ] || fail "no licence file licenses/$file"
    done
    grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$folder/licenses/qt-LGPL-3.0.txt" || fail "no LGPL-3.0 text"
    grep -q 'apt-get source qt6-base=' "$folder/licenses/README.txt" || fail "the notice does not say where Qt's source is"
    grep -q 'SIL Open Font License' "$folder/licenses/noto-sans-arabic-ui-copyright.txt" || fail "no OFL text"
    grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/gcc-runtime-copyright.txt" || fail "no GCC runtime exception"
}
# The uninstall entry of ROOT names the program, its version and maker.
check_entry() {
    local root=$1 folder=$2 text
    text=$(entry "$root")
    [ -n "$text" ] || fail "no uninstall entry in $root"
    local field
    for field in "\"DisplayName\"=\"$name\"" "\"DisplayVersion\"=\"$version\"" '"Publisher"="GPA calculator team"' \
                 '"HelpLink"="mailto:gpa-team@university.example"' '"EstimatedSize"=dword:' \
                 "\"InstallLocation\"=\"$(windows_path "$folder" | sed 's/\\/\\\\/g')\""; do
        grep -qF "$field" <<<"$text" || fail "the $root entry has no $field"
    done
}
# Uninstalls silently and waits for it (the uninstaller runs on from a copy
# of itself).
uninstall() {
    [ "$(exit_code "$1/uninstall.exe" /S)" = 0 ] || fail "the silent uninstall of $1 failed"
    "$wineserver" -w
}
# Uninstalls without asking, in place (the uninstaller's "_?=FOLDER", which
# Windows passes on unquoted: through a batch file, as Wine quotes its
# arguments), and prints the exit code.
uninstall_in_place() {
    local folder
    folder=$(windows_path "$1")
    printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$folder" "$folder" \
        >"$WINEPREFIX/drive_c/uninstall-in-place.bat"
    exit_code cmd /c 'C:\uninstall-in-place.bat'
}
wait_for_window() {
    local window=
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.5
    done
    echo "$window"
}

# Wine sees none of this machine's fonts, from the first start of the prefix
# on (it keeps a list of the fonts it found): only its own and those of the
# program are there to draw with, as on a Windows PC without them.
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$scratch/fc-cache" \
    >"$scratch/fonts.conf"
export FONTCONFIG_FILE="$scratch/fonts.conf"
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
user_programs="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Programs/GPA Calculator"
user_link="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$name.lnk"
machine_programs="$WINEPREFIX/drive_c/Program Files/GPA Calculator"
machine_link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"

# 1. What Windows reads from the files themselves.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$setup" \
    || fail "the installer's manifest asks for elevation"
resources=$(x86_64-w64-mingw32-windres -i "$stage/gpa-calculator.exe" -O rc 2>/dev/null)
for field in "FILEVERSION $version_fields" '"CompanyName", "GPA calculator team"' 'LegalCopyright' \
             'level=""asInvoker""' 'PerMonitorV2' '"040104B0"'; do
    grep -qF "$field" <<<"$resources" || fail "the program's resources have no $field"
done
grep -c 'RT_ICON' <<<"$resources" | grep -qx 7 || fail "the program's icon has not its seven sizes"
setup_resources=$(x86_64-w64-mingw32-windres -i "$setup" -O rc 2>/dev/null)
grep -qF "FILEVERSION $version_fields" <<<"$setup_resources" || fail "the installer has no version resource"

# 2. For the current user only.
[ "$(exit_code "$setup" /S /CurrentUser)" = 0 ] || fail "the per-user silent install failed"
"$wineserver" -w
check_complete "$user_programs"
check_licences "$user_programs"
check_entry HKCU "$user_programs"
[ -z "$(entry HKLM)" ] || fail "the per-user install wrote an HKLM entry"
[ -f "$user_link" ] || fail "no Start-menu entry \"$name\" for the user"
[ ! -e "$machine_programs" ] || fail "the per-user install wrote into Program Files"
uninstall "$user_programs"
[ ! -e "$user_programs" ] || fail "left after the per-user uninstall: $(ls "$user_programs")"
[ ! -e "$user_link" ] || fail "the user's Start-menu entry is left"
[ -z "$(entry HKCU)" ] || fail "the HKCU entry is left"

# 3. For every user, started, and refusing while it runs.
[ "$(exit_code "$setup" /S)" = 0 ] || fail "the per-machine silent install failed"
"$wineserver" -w
check_complete "$machine_programs"
check_licences "$machine_programs"
check_entry HKLM "$machine_programs"
[ -z "$(entry HKCU)" ] || fail "the per-machine install wrote an HKCU entry"
[ -f "$machine_link" ] || fail "no Start-menu entry \"$name\" for every user"

# The Linux build's semester window, the reference ...
env -u FONTCONFIG_FILE QT_QPA_PLATFORM=xcb "$linux_program" >/dev/null 2>&1 &
linux_pid=$!
window=$(wait_for_window)
[ -n "$window" ] || fail "the Linux program showed no \"$caption\" window"
sleep 1
import -window "$window" "$out/linux-form2.png"
kill "$linux_pid"
wait "$linux_pid" 2>/dev/null || true
linux_pid=
for _ in $(seq 50); do [ -z "$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null)" ] && break; sleep 0.1; done
# ... and the installed program's, with only Wine's own fonts and the
# program's own to draw with.
"$wine" start /unix "$machine_link" >/dev/null 2>&1
window=$(wait_for_window)
[ -n "$window" ] || fail "the installed program showed no \"$caption\" window"
sleep 2
# Every face loaded: no message about the fonts (a box titled with the
# program's name).
[ -z "$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null)" ] \
    || fail "the installed program says its fonts did not load"
# A window of fixed size: the window manager offers neither resizing nor
# maximising.
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)
[[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "the window manager lists no actions for the window"
[[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] \
    || fail "the installed program's window can be resized or maximised: $actions"
import -window root "$build/installed.png"
import -window "$window" "$out/windows-form2.png"
# The same pixels but for the colours Wine gives the window: drawn dark on
# light, the text and lines of both match but for a few pixels (a caret).
read -r wl hl < <(identify -format '%w %h\n' "$out/linux-form2.png")
read -r ww hw < <(identify -format '%w %h\n' "$out/windows-form2.png")
[ "$wl $hl" = "$ww $hw" ] || fail "the installed program's window is ${ww}x${hw}, the Linux build's ${wl}x${hl}"
for shot in linux windows; do
    convert "$out/$shot-form2.png" -colorspace Gray -threshold 60% "$out/$shot-form2-ink.png"
done
differing=$(compare -metric AE "$out/linux-form2-ink.png" "$out/windows-form2-ink.png" \
                    "$out/form2-difference.png" 2>&1 >/dev/null || true)
differing=${differing%% *}
allowed=$((wl * hl / 1000))
echo "install check: the installed program's window differs from the Linux build's in $differing of $((wl * hl)) pixels (at most $allowed)" >&2
[[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "$allowed" ] \
    || fail "the installed program does not draw as the Linux build (see $out/form2-difference.png)"

before=$(state)
code=$(uninstall_in_place "$machine_programs")
[ "$code" != 0 ] || fail "uninstalling while the program runs did not fail"
[ "$(state)" = "$before" ] || fail "uninstalling while the program runs changed the install"
code=$(exit_code "$later" /S)
[ "$code" != 0 ] || fail "upgrading while the program runs did not fail"
[ "$(state)" = "$before" ] || fail "upgrading while the program runs changed the install"
"$wineserver" -k
"$wineserver" -w

# 4. No silent downgrade.
code=$(exit_code "$earlier" /S)
[ "$code" != 0 ] || fail "the earlier build installed over this one without asking"
[ "$(state)" = "$before" ] || fail "the refused downgrade changed the install"
"$wineserver" -w
uninstall "$machine_programs"
[ ! -e "$machine_programs" ] || fail "left after uninstalling: $(ls -R "$machine_programs")"
[ ! -e "$machine_link" ] || fail "the Start-menu entry is left after uninstalling"
[ -z "$(entry HKLM)" ] || fail "the HKLM entry is left after uninstalling"

# 5. An upgrade from the earlier build, whose layout had one face more.
[ "$(exit_code "$earlier" /S)" = 0 ] || fail "the earlier build did not install"
"$wineserver" -w
[ -f "$machine_programs/fonts/EarlierLayout.ttf" ] || fail "the earlier build's own face is not installed"
grep -qF '"DisplayVersion"="2.06"' <<<"$(entry HKLM)" || fail "the earlier build's entry is not 2.06"
[ "$(exit_code "$setup" /S)" = 0 ] || fail "the upgrade from the earlier build failed"
"$wineserver" -w
[ ! -e "$machine_programs/fonts/EarlierLayout.ttf" ] || fail "the upgrade left the earlier build's face"
check_complete "$machine_programs"
check_entry HKLM "$machine_programs"
uninstall "$machine_programs"
[ ! -e "$machine_programs" ] || fail "left after uninstalling the upgrade: $(ls -R "$machine_programs")"

# ... and from 2.07 as released, which kept no list: its layout goes (its
# extra faces too), a file of another program in its folder stays.
[ "$(exit_code "$released" /S)" = 0 ] || fail "2.07 as released did not install"
"$wineserver" -w
[ -f "$machine_programs/fonts/DejaVuSans-Oblique.ttf" ] || fail "2.07's own faces are not installed"
printf 'another program\n' >"$machine_programs/other.dll"
[ "$(exit_code "$setup" /S)" = 0 ] || fail "the upgrade from 2.07 failed"
"$wineserver" -w
[ ! -e "$machine_programs/fonts/DejaVuSans-Oblique.ttf" ] || fail "the upgrade from 2.07 left its faces"
[ -f "$machine_programs/other.dll" ] || fail "the upgrade from 2.07 removed another program's file"
check_complete "$machine_programs"
grep -qF "\"VersionNumber\"=\"$version_number\"" <<<"$(entry HKLM)" || fail "the upgraded entry has no version number"
uninstall "$machine_programs"
[ "$(cd "$machine_programs" && find . -type f)" = "./other.dll" ] \
    || fail "left after uninstalling the upgrade from 2.07: $(ls -R "$machine_programs")"
rm -r "$machine_programs"

# 6. Beside another program in one folder.
tools="$WINEPREFIX/drive_c/Tools"
mkdir -p "$tools/fonts" "$tools/platforms"
for file in other.exe other.dll fonts/other.ttf platforms/qwindows-other.dll; do
    printf 'another program: %s\n' "$file" >"$tools/$file"
done
foreign=$(cd "$tools" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
[ "$(exit_code "$setup" /S '/D=C:\Tools')" = 0 ] || fail "the install into C:\\Tools failed"
"$wineserver" -w
check_complete "$tools"
check_entry HKLM "$tools"
uninstall "$tools"
[ "$(cd "$tools" && find . -type f -exec md5sum {} + | LC_ALL=C sort)" = "$foreign" ] \
    || fail "uninstalling changed another program's files: $(cd "$tools" && find . -type f)"
[ -z "$(entry HKLM)" ] || fail "the HKLM entry is left after uninstalling from C:\\Tools"

# Wine's desktop integration stayed in the scratch folder, and was off.
leftover=$(find "$scratch/data" "$scratch/config" -type f 2>/dev/null | grep -i 'wine' || true)
[ -z "$leftover" ] || fail "Wine wrote desktop entries: $leftover"
echo "install check: per-user and per-machine installs, refusals while running and of a downgrade," \
     "an upgrade, another program's files kept, the licences, the bundled faces drawn" >&2
