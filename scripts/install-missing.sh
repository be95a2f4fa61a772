# Sourced by the project's scripts.
#
# packages USE... prints, one a line, the Debian packages that
# packaging/debian-packages.txt lists for any of the uses.
#
# missing_packages PACKAGE... prints those of the packages that are not
# installed.
#
# install_missing PACKAGE... installs the Debian packages that are not
# installed yet, telling on standard error. Not as root it runs apt-get
# through $INSTALL_SUDO ("sudo" unless said otherwise, for example "sudo -n"
# where no one can type a password). Returns non-zero when they cannot be
# installed.

GPA_PACKAGE_LIST="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/packaging/debian-packages.txt"

packages() {
    awk -v uses="$*" '
        BEGIN { n = split(uses, wanted, " ") }
        /^#/ || NF < 2 { next }
        {
            split($2, has, ",")
            for (i in has)
                for (j = 1; j <= n; ++j)
                    if (has[i] == wanted[j]) { print $1; next }
        }' "$GPA_PACKAGE_LIST"
}

missing_packages() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || echo "$package"
    done
}

install_missing() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    command -v apt-get >/dev/null 2>&1 || return 1
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    # shellcheck disable=SC2206 # the command and its options, split on purpose
    [ "$(id -u)" -ne 0 ] && sudo=(${INSTALL_SUDO:-sudo})
    "${sudo[@]}" apt-get update -qq >&2 || return 1
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2 || return 1
}
