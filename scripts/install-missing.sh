# Sourced by the project's scripts: install_missing PACKAGE... installs the
# Debian packages that are not installed yet, telling on standard error.
# Not as root it runs apt-get through $INSTALL_SUDO ("sudo" unless said
# otherwise, for example "sudo -n" where no one can type a password).
# Returns non-zero when they cannot be installed.
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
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
