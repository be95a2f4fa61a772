#!/usr/bin/env bash
# Builds the Debian package, installs it on a clean Debian 12 (a fresh
# debootstrap folder, as root) with nothing but its declared dependencies,
# starts it on a private X server there and saves a screenshot:
#   sudo scripts/check-package-clean.sh [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-${TMPDIR:-/tmp}/gpa-package-check.png}
root=$(mktemp -d -t gpa-clean.XXXXXX)
cleanup() {
    for pid in $(pgrep -f "gpa-calculator|Xvfb :55" || true); do
        [ "$(readlink "/proc/$pid/root")" = "$root" ] && kill "$pid" || true
    done
    umount -R "$root/dev" "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

source scripts/install-missing.sh
install_missing debootstrap imagemagick dpkg-dev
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
chroot "$root" /bin/bash -c "
    set -e
    cd /
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        ./$package xvfb xauth x11-apps >/dev/null
    Xvfb :55 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
    DISPLAY=:55 gpa-calculator >/dev/null 2>&1 &
    sleep 2
    DISPLAY=:55 xwd -root -silent > /tmp/shot.xwd
"
convert "$root/tmp/shot.xwd" "$out"
echo "installed and started on a clean Debian 12; screenshot: $out"
