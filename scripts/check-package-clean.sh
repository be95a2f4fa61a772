#!/usr/bin/env bash
# Builds the Debian package, installs it on a clean Debian 12 (a fresh
# debootstrap folder, as root) with nothing but its declared dependencies,
# starts it on a private X server there and saves a screenshot:
#   sudo scripts/check-package-clean.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-${TMPDIR:-/tmp}/gpa-package-check.png}
root=$(mktemp -d -t gpa-clean.XXXXXX)
# mktemp makes the folder 0700; as the new system's root folder it must be
# open to every user, as / is (programs that run as other users, such as
# the print server's filters as lp, could reach nothing below it).
chmod 755 "$root"
cleanup() {
    for pid in $(pgrep -f "gpa-calculator|Xvfb" || true); do
        [ "$(readlink "/proc/$pid/root")" = "$root" ] && kill "$pid" || true
    done
    umount -R "$root/dev" "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

source scripts/install-missing.sh
mapfile -t host_packages < <(packages package-check)
install_missing "${host_packages[@]}"
cmake --build "${BUILD_DIR:-build}" -j "$(nproc)" >/dev/null
(cd "${BUILD_DIR:-build}" && cpack -G DEB >/dev/null)
deb=$(ls -t "${BUILD_DIR:-build}"/gpa-calculator_*.deb | head -1)

# The package goes to the top of the new root; the host's name servers
# (RESOLV_CONF, the system's resolver file unless said otherwise) let apt
# reach the archive from inside.
package=$(basename "$deb")
debootstrap --variant=minbase bookworm "$root" >/dev/null
cp "$deb" "$root/$package"
cp -L "${RESOLV_CONF:-/etc/resolv.conf}" "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev"
in_root() { chroot "$root" /bin/bash -c "$1"; }
in_root "
    set -e
    cd /
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        ./$package $(packages clean-root | tr '\n' ' ') >/dev/null
"

# The X server is ready once it has written its display number (a free
# one: the clean root shares this machine's abstract X sockets); the program
# once the screen holds more than the black behind it and one other colour.
in_root "Xvfb -displayfd 3 -br -screen 0 800x600x24 -nolisten tcp 3>/tmp/xvfb.display >/dev/null 2>&1 &"
for _ in $(seq 100); do [ -s "$root/tmp/xvfb.display" ] && break; sleep 0.1; done
[ -s "$root/tmp/xvfb.display" ] || { echo "Xvfb did not start in the clean root" >&2; exit 1; }
display=:$(cat "$root/tmp/xvfb.display")
in_root "DISPLAY=$display gpa-calculator >/tmp/gpa-calculator.log 2>&1 &"
for _ in $(seq 200); do
    in_root "DISPLAY=$display xwd -root -silent > /tmp/shot.xwd" \
        && [ "$(convert "$root/tmp/shot.xwd" -format %k info:)" -gt 2 ] && break
    sleep 0.1
done
[ "$(convert "$root/tmp/shot.xwd" -format %k info:)" -gt 2 ] || {
    echo "the program showed no window within 20 s in the clean root:" >&2
    cat "$root/tmp/gpa-calculator.log" >&2
    exit 1
}
convert "$root/tmp/shot.xwd" "$out"
echo "installed and started on a clean Debian 12; screenshot: $out"
