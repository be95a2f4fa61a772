#!/usr/bin/env bash
# The private CUPS server comes up with its PDF queue also where the
# server's driver list fails, as `lpinfo -m` does with "Internal Server
# Error" when cupsd cannot run its driver programs: an lpinfo that always
# fails that way is put first on the PATH.
# usage: cups-without-driver-list.sh SOURCE_DIR DIR
set -euo pipefail
source_dir=$1
dir=$2
fake=$(mktemp -d)
trap '"$source_dir/scripts/cups-test-server.sh" stop "$dir" || true; rm -rf "$fake"' EXIT
cat >"$fake/lpinfo" <<'FAKE'
#!/bin/sh
echo "lpinfo: Internal Server Error" >&2
exit 1
FAKE
chmod +x "$fake/lpinfo"

# One more try after a failed start, as for the suite's own server: on a
# loaded machine a fresh cupsd can drop its first connections.
start() { PATH="$fake:$PATH" "$source_dir/scripts/cups-test-server.sh" start "$dir" >/dev/null; }
start || { sleep 2; start; }
if [ -f "$dir/unavailable" ]; then
    echo "SKIP: the private CUPS server cannot run here: $(cat "$dir/unavailable")"
    exit 0
fi
default=$(lpstat -h "$dir/cups.sock" -d)
case "$default" in
*GPA_PDF*) echo "the queue came up from its PPD file without the driver list: $default" ;;
*)
    echo "FAIL: no GPA_PDF default printer: $default"
    exit 1
    ;;
esac
