#!/usr/bin/env bash
# The Windows installer as users and release engineers meet it, on a fresh
# Wine prefix and a private X server, as a user whose account name is
# Arabic ("طالب علي") on a Windows whose code page for non-Unicode programs
# is 1252 (Western: no Arabic letters):
#   scripts/windows-install-check.sh BUILD_DIR LINUX_PROGRAM
# BUILD_DIR holds gpa-calculator-setup.exe, its stage and file list, and
# install-check/ with an earlier and a later build's installers, 2.07's and
# a helper program (scripts/windows.sh makes them); LINUX_PROGRAM is the
# Linux build of the same program. In turn:
#  1. the installer asks for no elevation (its manifest), the program
#     carries its version, maker and manifest;
#  2. per-user silent install (/CurrentUser): the user's programs folder
#     (under the Arabic account name), an HKCU entry with publisher, size,
#     help and support links and an uninstall string that runs in place, no
#     HKLM entry; every staged file and the licences in place (CRLF); the
#     program started from its Start-menu entry loads every face (no
#     warning); uninstalled by its registered quiet uninstall string, which
#     leaves nothing, not even in TEMP;
#  3. per-machine silent install (the default for an administrator, which
#     Wine's user is): Program Files and HKLM; the program started from its
#     Start-menu entry with the machine's own fonts hidden from Wine (an
#     empty fontconfig) draws its semester window as the Linux build does
#     (BUILD_DIR/installed.png, the screen; the window compared with the
#     Linux build's in BUILD_DIR/install-check/) in a window that cannot be
#     resized or maximised; while it runs, the registered quiet uninstall
#     returns 3 to its caller and upgrading is refused, and nothing changes;
#     with a file held open by another program, uninstalling returns 5,
#     removes nothing and names the file;
#  4. a downgrade to the earlier build is refused and changes nothing;
#  5. an upgrade from the earlier build removes that build's files (its
#     layout had one more face) before installing, and the uninstall then
#     leaves nothing; an upgrade from 2.07 as released (which kept no list)
#     removes its layout and keeps another program's file in its folder;
#  6. installed with /D= into a folder with another program's files
#     (a DLL, a font, a platform plugin), and uninstalled: those survive;
#  7. a folder (Documents) holding another program's files with the
#     program's names: refused without asking (exit 6) and changing nothing;
#     asking, the installer names them and stays on its folder page, and
#     Browse from there installs into Documents\GPA Calculator;
#  8. an install into an Arabic folder (/D=C:\برامج الطلاب\حاسبة المعدل)
#     loads every face too;
#  9. both installs at once are told apart (Apps & features, Start menu);
# and Wine writes nothing into the user's home (no menu entries).
set -euo pipefail

build=$(realpath "${1:?usage: $0 BUILD_DIR LINUX_PROGRAM}")
linux_program=$(realpath "${2:?usage: $0 BUILD_DIR LINUX_PROGRAM}")
setup="$build/gpa-calculator-setup.exe"
earlier="$build/install-check/earlier-setup.exe"
later="$build/install-check/later-setup.exe"
released="$build/install-check/setup-2.07.exe"
helper="$build/install-check/helper.exe"
stage="$build/stage"
out="$build/install-check"
for file in "$setup" "$earlier" "$later" "$released" "$helper"; do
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
user_name="$name (لهذا المستخدم)"
machine_name="$name (لكل المستخدمين)"
caption="حساب المعدل الفصلي"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\gpa-calculator'

scratch=$(mktemp -d /tmp/gpa-wine-install.XXXXXX)
WINEPREFIX="$scratch/prefix"
# No menu entries, icons or file types in the user's desktop: Wine's menu
# builder is off, and what else would go to the desktop's folders goes into
# the scratch folder.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
# Wine names the Windows account after USER; the C.UTF-8 locale gives the
# code page 1252 (checked below).
account="طالب علي"
export USER="$account" LOGNAME="$account" LC_ALL=C.UTF-8
xvfb=
linux_pid=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "$linux_pid" ] && kill "$linux_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# A failure leaves a picture of the screen (BUILD_DIR/install-check/failure.png).
fail() {
    echo "install check: $*" >&2
    [ -z "$xvfb" ] || import -window root "$out/failure.png" 2>/dev/null || true
    exit 1
}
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

# A path as Windows programs see it: C: is the prefix's drive_c, Z: the
# machine's root.
windows_path() {
    local path=$1 drive=Z:
    if [[ "$path" == "$WINEPREFIX/drive_c/"* ]]; then
        path=${path#"$WINEPREFIX/drive_c"}
        drive=C:
    fi
    printf '%s%s' "$drive" "${path//\//\\}"
}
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
        \( -path '*GPA Calculator*' -o -path '*/Tools/*' -o -path '*/Documents/*' -o -path '*برامج الطلاب*' \
           -o -name "$name*.lnk" \) -type f \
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
licences=(README.txt gpa-calculator.txt installer-licence.txt qt-LGPL-3.0.txt GPL-3.0.txt qt6-base-copyright.txt
          gcc-runtime-copyright.txt mingw-w64-winpthreads-copyright.txt
          noto-sans-arabic-ui-copyright.txt dejavu-sans-copyright.txt)
check_licences() {
    local folder=$1 file
    for file in "${licences[@]}"; do
        [ -s "$folder/licenses/$file" ] || fail "no licence file licenses/$file"
    done
    grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$folder/licenses/qt-LGPL-3.0.txt" || fail "no LGPL-3.0 text"
    grep -q 'apt-get source qt6-base=' "$folder/licenses/README.txt" || fail "the notice does not say where Qt's source is"
    grep -q -- '-no-feature-vulkan' "$folder/licenses/README.txt" || fail "the notice does not say how Qt was configured"
    ! grep -q 'scripts/' "$folder/licenses/README.txt" || fail "the notice points at the program's source"
    # What the LGPL asks of the program's own terms, and the summary the
    # licence page shows.
    grep -q 'reverse engineer' "$folder/licenses/gpa-calculator.txt" || fail "the program's licence does not allow what the LGPL asks"
    for file in "${licences[@]}"; do
        [ "$(tr -cd '\n' <"$folder/licenses/$file" | wc -c)" = "$(grep -c $'\r$' "$folder/licenses/$file")" ] \
            || fail "licenses/$file has lines that do not end with CR LF"
    done
    for component in 'Lesser General Public License 3.0' 'GCC Runtime Library Exception' 'MIT-style' \
                     'Open Font License 1.1' 'Bitstream Vera' 'reverse engineer'; do
        grep -q "$component" "$folder/licenses/installer-licence.txt" || fail "the licence page does not sum up $component"
    done
    grep -q 'SIL Open Font License' "$folder/licenses/noto-sans-arabic-ui-copyright.txt" || fail "no OFL text"
    grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/gcc-runtime-copyright.txt" || fail "no GCC runtime exception"
}
# The uninstall entry of ROOT names the program, which install it is, its
# version and maker.
check_entry() {
    local root=$1 folder=$2 text shown
    text=$(entry "$root")
    [ -n "$text" ] || fail "no uninstall entry in $root"
    shown=$machine_name
    [ "$root" = HKCU ] && shown=$user_name
    local field windows_folder
    windows_folder=$(windows_path "$folder" | sed 's/\\/\\\\/g')
    for field in "\"DisplayName\"=\"$shown\"" "\"DisplayVersion\"=\"$version\"" '"Publisher"="GPA calculator team"' \
                 '"HelpLink"="mailto:gpa-team@university.example"' '"URLInfoAbout"="mailto:gpa-team@university.example"' \
                 '"EstimatedSize"=dword:' "\"InstallLocation\"=\"$windows_folder\"" \
                 "\"QuietUninstallString\"=\"\\\"$windows_folder\\\\uninstall.exe\\\" /S _?=$windows_folder\""; do
        grep -qF "$field" <<<"$text" || fail "the $root entry has no $field"
    done
}
# The registered quiet uninstall string of ROOT, as Windows keeps it.
quiet_uninstall_string() {
    local root=$1
    "$wine" reg query "$root\\$key" /v QuietUninstallString >/dev/null 2>&1 || return 1
    entry "$root" | sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' | sed 's/\\\(.\)/\1/g'
}
# Runs a command line exactly as given (as Windows runs a registered one)
# and prints its exit code.
run_as_given() { exit_code "$helper" run "$1"; }
# Uninstalls ROOT's install by its registered quiet uninstall string, which
# must succeed and leave nothing: not the folder, not the uninstaller's
# copy in TEMP.
uninstall() {
    local root=$1 folder=$2 command
    command=$(quiet_uninstall_string "$root") && [ -n "$command" ] || fail "no quiet uninstall string in $root"
    [ "$(run_as_given "$command")" = 0 ] || fail "the quiet uninstall of $folder failed"
    "$wineserver" -w
    [ ! -e "$folder/uninstall.exe" ] || fail "the uninstaller is left in $folder"
    [ -z "$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/*' -name '~nsu*' 2>/dev/null)" ] \
        || fail "the uninstall left a folder in TEMP"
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
home="$WINEPREFIX/drive_c/users/$account"
[ -d "$home" ] || fail "Wine made no account \"$account\""
[ "$("$wine" "$helper" acp 2>/dev/null | tr -d '\r')" = 1252 ] || fail "the code page for non-Unicode programs is not 1252"
user_programs="$home/AppData/Local/Programs/GPA Calculator"
user_link="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$user_name.lnk"
machine_programs="$WINEPREFIX/drive_c/Program Files/GPA Calculator"
machine_link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$machine_name.lnk"

# A key for the window named NAME (an extended regular expression).
press() {
    local window=
    for _ in $(seq 60); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) && [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || fail "no window \"$1\" to press $2 in"
    sleep 1
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.5
    xdotool key "$2"
    sleep 1
}
# Starts the program from its Start-menu entry (a .lnk) or, in a folder
# named with Arabic letters, from the program's file there (Wine's start
# does not open a shortcut to such a folder: it shows an empty error box),
# and waits for its semester window; fails if the program says its fonts
# did not load (a box titled with the program's name).
start_program() {
    local program=$1 window
    if [[ "$program" == *.lnk ]]; then
        "$wine" start /unix "$program" >/dev/null 2>&1
    else
        "$wine" "$helper" run "\"$(windows_path "$program")\"" >/dev/null 2>&1 &
    fi
    window=$(wait_for_window)
    [ -n "$window" ] || fail "the program of $program showed no \"$caption\" window"
    sleep 2
    [ -z "$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null)" ] \
        || fail "the program of $program says its fonts did not load"
    echo "$window"
}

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
# Under the Arabic account name, code page 1252: every face loads.
start_program "$user_programs/gpa-calculator.exe" >/dev/null
"$wineserver" -k
"$wineserver" -w
uninstall HKCU "$user_programs"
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
window=$(start_program "$machine_link")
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
# The registered quiet uninstall, as a management tool runs it: its caller
# gets the refusal (3), not a 0 from a copy that goes on alone.
code=$(run_as_given "$(quiet_uninstall_string HKLM)")
[ "$code" = 3 ] || fail "the quiet uninstall while the program runs returned $code, not 3"
[ "$(state)" = "$before" ] || fail "uninstalling while the program runs changed the install"
code=$(exit_code "$later" /S)
[ "$code" != 0 ] || fail "upgrading while the program runs did not fail"
[ "$(state)" = "$before" ] || fail "upgrading while the program runs changed the install"
"$wineserver" -k
"$wineserver" -w

# A file of the install held open by another program (no delete sharing):
# nothing is removed, and the message names the file.
held="$machine_programs/fonts/DejaVuSans.ttf"
rm -f "$scratch/held"
"$wine" "$helper" hold "$(windows_path "$held")" "Z:${scratch//\//\\}\\held" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do [ -f "$scratch/held" ] && break; sleep 0.1; done
[ -f "$scratch/held" ] || fail "the helper did not hold $held"
code=$(run_as_given "$(quiet_uninstall_string HKLM)")
[ "$code" = 5 ] || fail "the quiet uninstall with a held file returned $code, not 5"
[ "$(state)" = "$before" ] || fail "the uninstall with a held file changed the install"
# Asking, it names the file (Wine traces each message box's text).
# The pages of NSIS need a face of the system's (without one Wine's link
# control fails): they run with the machine's fonts.
env -u FONTCONFIG_FILE WINEDEBUG=+msgbox "$wine" "$helper" run "$(sed 's| /S | |' <<<"$(quiet_uninstall_string HKLM)")" \
    >/dev/null 2>"$scratch/held-trace" &
for _ in $(seq 60); do
    window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "the uninstaller showed no window: $(grep -av fixme "$scratch/held-trace" | tail -n 5)"
sleep 1
xdotool windowactivate --sync "$window" key Return 2>/dev/null || xdotool key Return
for _ in $(seq 60); do grep -q 'MSGBOX_OnInit' "$scratch/held-trace" && break; sleep 0.5; done
grep 'MSGBOX_OnInit' "$scratch/held-trace" | grep -qF 'fonts\\DejaVuSans.ttf' \
    || fail "the uninstaller's message does not name the held file: $(grep MSGBOX_OnInit "$scratch/held-trace")"
xdotool key Return
sleep 1
kill "$holder" 2>/dev/null || true
"$wineserver" -k
"$wineserver" -w
[ "$(state)" = "$before" ] || fail "the uninstall with a held file changed the install"

# 4. No silent downgrade.
code=$(exit_code "$earlier" /S)
[ "$code" != 0 ] || fail "the earlier build installed over this one without asking"
[ "$(state)" = "$before" ] || fail "the refused downgrade changed the install"
"$wineserver" -w
uninstall HKLM "$machine_programs"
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
uninstall HKLM "$machine_programs"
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
uninstall HKLM "$machine_programs"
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
uninstall HKLM "$tools"
[ "$(cd "$tools" && find . -type f -exec md5sum {} + | LC_ALL=C sort)" = "$foreign" ] \
    || fail "uninstalling changed another program's files: $(cd "$tools" && find . -type f)"
[ -z "$(entry HKLM)" ] || fail "the HKLM entry is left after uninstalling from C:\\Tools"

# 7. A folder with another program's files under the program's names (and
# its uninstaller): refused, nothing changed.
documents="$home/Documents"
mkdir -p "$documents/platforms" "$documents/fonts" "$documents/licenses"
for file in Qt6Core.dll libstdc++-6.dll qt.conf platforms/qwindows.dll fonts/DejaVuSans.ttf \
            licenses/README.txt uninstall.exe; do
    printf 'another program: %s\n' "$file" >"$documents/$file"
done
before=$(state)
foreign=$(cd "$documents" && find . -type f -exec md5sum {} + | LC_ALL=C sort)
code=$(run_as_given "\"$(windows_path "$setup")\" /S /D=$(windows_path "$documents")")
[ "$code" = 6 ] || fail "the install into a folder of another program's same-named files returned $code, not 6"
"$wineserver" -w
[ "$(state)" = "$before" ] || fail "the refused install changed something"
[ -z "$(entry HKLM)$(entry HKCU)" ] || fail "the refused install wrote an entry"

# ... and asking: the installer names the files (the message begins with
# the folder) and stays on its folder page, where Browse (keeping the
# folder picked, Documents) adds the program's folder name to it; the
# install goes there, and the other program's files stay as they were.
env -u FONTCONFIG_FILE WINEDEBUG=+msgbox "$wine" "$helper" run "\"$(windows_path "$setup")\" /D=$(windows_path "$documents")" \
    >/dev/null 2>"$scratch/foreign-trace" &
setup_window="تثبيت $name"
press "$setup_window" Return   # the licence: agreed
press "$setup_window" Return   # whom for: the default
press "$setup_window" Return   # the folder given: Documents
for _ in $(seq 20); do grep -q 'MSGBOX_OnInit' "$scratch/foreign-trace" && break; sleep 0.5; done
grep 'MSGBOX_OnInit' "$scratch/foreign-trace" | grep -qF 'Documents' \
    || fail "no message about the folder's files: $(grep MSGBOX_OnInit "$scratch/foreign-trace")"
xdotool key Return             # the message read
[ "$(state)" = "$before" ] || fail "the installer changed something before its folder was accepted"
press "$setup_window" Tab      # from the folder's field to Browse
xdotool key space
press 'Browse' Return          # the folder picked: Documents still
press "$setup_window" shift+Tab
xdotool key Return             # install
for _ in $(seq 120); do [ -f "$documents/GPA Calculator/uninstall.exe" ] && break; sleep 0.5; done
sleep 2
press "$setup_window" Return   # finish
"$wineserver" -w
check_complete "$documents/GPA Calculator"
check_entry HKLM "$documents/GPA Calculator"
[ "$(cd "$documents" && find . -path './GPA Calculator' -prune -o -type f -exec md5sum {} + | LC_ALL=C sort)" = "$foreign" ] \
    || fail "the install beside another program's files changed them"
uninstall HKLM "$documents/GPA Calculator"
[ ! -e "$documents/GPA Calculator" ] || fail "left after uninstalling from Documents: $(ls -R "$documents/GPA Calculator")"
[ "$(cd "$documents" && find . -type f -exec md5sum {} + | LC_ALL=C sort)" = "$foreign" ] \
    || fail "uninstalling from Documents changed another program's files"

# 8. Into a folder named in Arabic, for this user: every face loads.
arabic_folder='C:\برامج الطلاب\حاسبة المعدل'
arabic_programs="$WINEPREFIX/drive_c/برامج الطلاب/حاسبة المعدل"
code=$(run_as_given "\"$(windows_path "$setup")\" /S /CurrentUser /D=$arabic_folder")
[ "$code" = 0 ] || fail "the install into $arabic_folder returned $code"
"$wineserver" -w
check_complete "$arabic_programs"
check_entry HKCU "$arabic_programs"
start_program "$arabic_programs/gpa-calculator.exe" >/dev/null
"$wineserver" -k
"$wineserver" -w

# 9. Both installs at once, told apart by their entries and shortcuts.
[ "$(exit_code "$setup" /S /AllUsers)" = 0 ] || fail "the per-machine install beside the per-user one failed"
"$wineserver" -w
check_entry HKLM "$machine_programs"
check_entry HKCU "$arabic_programs"
[ -f "$user_link" ] && [ -f "$machine_link" ] || fail "the two installs have not a Start-menu entry each"
uninstall HKCU "$arabic_programs"
[ ! -e "$arabic_programs" ] || fail "left after uninstalling from $arabic_folder: $(ls -R "$arabic_programs")"
[ -z "$(entry HKCU)" ] || fail "the HKCU entry is left"
check_entry HKLM "$machine_programs"
uninstall HKLM "$machine_programs"
[ -z "$(entry HKLM)" ] || fail "the HKLM entry is left"
[ ! -e "$user_link" ] && [ ! -e "$machine_link" ] || fail "a Start-menu entry is left"

# Wine's desktop integration stayed in the scratch folder, and was off.
leftover=$(find "$scratch/data" "$scratch/config" -type f 2>/dev/null | grep -i 'wine' || true)
[ -z "$leftover" ] || fail "Wine wrote desktop entries: $leftover"
echo "install check: per-user and per-machine installs under an Arabic account name (code page 1252)," \
     "refusals while running, of a held file, of a downgrade and of another program's same-named files," \
     "an upgrade, another program's files kept, the two installs told apart, the licences, the bundled" \
     "faces loaded and drawn" >&2
