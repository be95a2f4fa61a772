#!/usr/bin/env bash
# A private CUPS server with one PDF printer, for the printing tests.
#
#   scripts/cups-test-server.sh start [DIR]   start it (DIR is wiped first)
#   scripts/cups-test-server.sh stop  [DIR]   stop it and remove its files
#
# DIR defaults to $GPA_CUPS_DIR, else /tmp/gpa-cups-$UID. It must be short:
# the server listens on the socket DIR/cups.sock (at most 107 bytes).
#
# The server's default printer is the queue GPA_PDF, whose cups-pdf
# backend writes each job as a PDF file into DIR/pdf. Three more queues
# print nothing, for the tests of what goes wrong: GPA_LOGIN takes jobs
# only from a user who logs in with a password (and a local client's
# socket credentials do not count), GPA_FAILS has a filter that fails with
# "cannot render" and gives the job up, GPA_HELD holds every job,
# GPA_CANCELS's backend cancels each job ("Printer cancelled the job (paper
# jam)", exit status 5) and GPA_OFFLINE's stops the printer ("Printer
# offline (cover open)", exit status 4). A test can make a queue of its own
# with the backend gpa-slow, which takes 20 s over each job, to remove it
# while a job is on it. The server keeps the history of jobs, so what
# became of a job can be asked after it ends. It listens
# on nothing but its socket, so the machine's own CUPS is left alone. A
# client sees only this server with
#   CUPS_SERVER=DIR/cups.sock
# and `start` prints that and GPA_CUPS_PDF_DIR as export lines, for
#   eval "$(scripts/cups-test-server.sh start)"
#
# It installs nothing: the packages it needs (packaging/debian-packages.txt,
# "print-test") come with ./project.sh test. When CUPS cannot run here (a
# package missing, not root and no sudo without a password, the server does
# not come up), `start` still succeeds: it writes the reason into
# DIR/unavailable, and the printing tests skip with that reason. Any other
# failure is an error, among them a machine where the user lp, whom the
# server's filters run as, cannot reach them or this server's files.
#
# cups-pdf reads its settings from /etc/cups only, as
# /etc/cups/cups-pdf-NAME.conf for a device URI cups-pdf:/NAME. `start`
# writes such a file with a name of this server's own and `stop` removes it.
set -euo pipefail

QUEUE=GPA_PDF
MARKER=.gpa-cups-test-server

usage() {
    echo "usage: $0 start|stop [DIR]" >&2
    exit 2
}

[ $# -ge 1 ] && [ $# -le 2 ] || usage
action=$1
dir=${2:-${GPA_CUPS_DIR:-/tmp/gpa-cups-$(id -u)}}
case "$dir" in
/*) ;;
*) dir="$PWD/$dir" ;;
esac
dir=${dir%/}
socket="$dir/cups.sock"
# One cups-pdf settings file per server directory, so that two build trees
# can run their servers side by side.
instance="gpa-$(printf '%s' "$dir" | md5sum | cut -c1-12)"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
# GPA_FAILS's own: the empty output of its failed filter lands apart.
fails_conf="/etc/cups/cups-pdf-$instance-fails.conf"

log() { echo "cups-test-server: $*" >&2; }
# A command that fails ends the script; say which, for the test log.
trap 'log "failed (status $?) at line $LINENO: $BASH_COMMAND"' ERR
set -o errtrace

# Root runs everything itself; anyone else needs sudo without a password,
# because the cups-pdf backend runs only under a cupsd started as root.
as_root=()
can_be_root() {
    if [ "$(id -u)" -eq 0 ]; then
        return 0
    fi
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        as_root=(sudo -n)
        return 0
    fi
    return 1
}

unavailable() {
    log "not available: $*"
    printf '%s\n' "$*" >"$dir/unavailable"
    exit 0
}

# DIR is wiped and removed: only a directory that this script made.
refuse_foreign_dir() {
    if [ -e "$dir" ] && ! [ -f "$dir/$MARKER" ]; then
        log "refusing to touch $dir: it was not made by this script"
        exit 1
    fi
}

source "$(dirname "$0")/install-missing.sh"
# The server, its PDF backend, and the tools that read its PDF files.
mapfile -t PACKAGES < <(packages print-test)

stop_server() {
    if [ -f "$dir/cupsd.pid" ]; then
        local pid
        pid=$(cat "$dir/cupsd.pid")
        # Only the cupsd that this script started, and only while it still
        # runs with this directory's configuration.
        if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$dir/conf/cupsd.conf"; then
            "${as_root[@]}" kill -TERM "$pid" 2>/dev/null || true
            for _ in $(seq 50); do
                [ -e "/proc/$pid" ] || break
                sleep 0.1
            done
            [ -e "/proc/$pid" ] && "${as_root[@]}" kill -KILL "$pid" 2>/dev/null || true
        fi
        rm -f "$dir/cupsd.pid"
    fi
    [ -f "$instance_conf" ] && "${as_root[@]}" rm -f "$instance_conf"
    [ -f "$fails_conf" ] && "${as_root[@]}" rm -f "$fails_conf"
    return 0
}

write_config() {
    mkdir -p "$dir/conf/ppd" "$dir/conf/ssl" "$dir/spool/tmp" "$dir/cache" "$dir/state" \
        "$dir/log" "$dir/pdf" "$dir/cups-pdf-spool"
    # The filters run as the user lp and read the spool and the PPD below dir.
    chmod 755 "$dir" "$dir/conf" "$dir/conf/ppd"

    cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin $dir/serverbin
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
FileDevice No
EOF

    cat >"$dir/conf/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
MaxJobs 100
PreserveJobFiles No
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

    # Every job, whoever sends it, lands in dir/pdf.
    "${as_root[@]}" tee "$instance_conf" >/dev/null <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
Log $dir/log
LogType 3
UserUMask 0022
AnonUMask 0022
Grp root
EOF
}

start_server() {
    "${as_root[@]}" cupsd -t -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >&2 \
        || unavailable "cupsd rejected its configuration in $dir/conf"
    # -f keeps cupsd in the foreground of its own session so that its pid is
    # known; its output goes to a file so that no caller waits on it.
    setsid "${as_root[@]}" cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 100); do
        if lpstat -h "$socket" -r >/dev/null 2>&1; then
            return 0
        fi
        if ! [ -e "/proc/$(cat "$dir/cupsd.pid")" ]; then
            break
        fi
        sleep 0.1
    done
    local why
    why=$(tail -n 5 "$dir/log/error_log" "$dir/log/cupsd.out" 2>/dev/null | tr '\n' ' ')
    stop_server
    unavailable "the private cupsd did not answer on $socket: $why"
}

PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
FILTERS=/usr/lib/cups/filter

# cupsd runs its filters and driver programs as the user lp, and they read
# the jobs and the PPD below DIR: every folder above them must be open to
# lp. A root folder of mode 0700 (a debootstrap root can be one) closes all
# of them, and then every job and the driver list fail with nothing in the
# logs to say why.
check_lp_reaches_filters() {
    local filter=$FILTERS/pdftopdf
    if ! "${as_root[@]}" runuser -u lp -- sh -c 'test -x "$1" && test -r "$2" && test -x "$2"' \
            sh "$filter" "$dir/conf/ppd" 2>/dev/null; then
        log "the user lp cannot run the CUPS filters ($filter) or read $dir/conf/ppd:"
        log "cupsd runs its filters as lp, so every folder above them must be open to lp"
        log "(a root folder of mode 0700 is one cause: chmod 755 /)"
        exit 1
    fi
}

# The policy of GPA_LOGIN, and no login from the socket's credentials.
write_hostile_config() {
    echo "PeerCred Off" >>"$dir/conf/cups-files.conf"
    cat >>"$dir/conf/cupsd.conf" <<EOF
<Policy login>
  <Limit Create-Job Print-Job Print-URI Validate-Job Send-Document>
    AuthType Basic
    Require valid-user
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

# cupsd runs a filter only when root owns it and its folder and no one
# else can write them.
write_failing_filter() {
    local filters="$dir/filters"
    "${as_root[@]}" mkdir -p "$filters"
    "${as_root[@]}" chmod 755 "$filters"
    "${as_root[@]}" tee "$filters/gpa-cannot-render" >/dev/null <<'EOF'
#!/bin/sh
# A moment for cupsd to read the words before it sees the filter end:
# otherwise it says only "Filter failed".
echo "ERROR: cannot render" >&2
sleep 1
exit 1
EOF
    "${as_root[@]}" chmod 755 "$filters/gpa-cannot-render"
    mkdir -p "$dir/fails"
    "${as_root[@]}" tee "$fails_conf" >/dev/null <<EOF
Out $dir/fails
AnonDirName $dir/fails
Spool $dir/cups-pdf-spool
Log $dir/log
LogType 3
Grp root
EOF
    cat >"$dir/conf/gpa-fails.ppd" <<EOF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "GPAFAILS.PPD"
*Manufacturer: "GPA"
*Product: "(GPA failing filter)"
*ModelName: "GPA failing filter"
*ShortNickName: "GPA failing filter"
*NickName: "GPA failing filter"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 $filters/gpa-cannot-render"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
EOF
}

# The server's programs are the system's, with the backends of the tests
# beside them. cupsd runs a backend only when root owns it and its folder
# and no one else can write them.
write_server_bin() {
    local bin="$dir/serverbin" part
    "${as_root[@]}" mkdir -p "$bin/backend"
    "${as_root[@]}" chmod 755 "$bin" "$bin/backend"
    for part in /usr/lib/cups/*; do
        [ "$(basename "$part")" = backend ] && continue
        "${as_root[@]}" ln -s "$part" "$bin/$(basename "$part")"
    done
    for part in /usr/lib/cups/backend/*; do
        "${as_root[@]}" ln -s "$part" "$bin/backend/$(basename "$part")"
    done
    # Asked for the devices it finds (no arguments), each finds none.
    write_backend gpa-cancel 'echo "ERROR: Printer cancelled the job (paper jam)" >&2; sleep 1; exit 5'
    write_backend gpa-offline 'echo "ERROR: Printer offline (cover open)" >&2; sleep 1; exit 4'
    write_backend gpa-slow 'sleep 20; exit 0'
}

write_backend() {
    local file="$dir/serverbin/backend/$1"
    printf '#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat >/dev/null\n%s\n' "$2" \
        | "${as_root[@]}" tee "$file" >/dev/null
    "${as_root[@]}" chmod 755 "$file"
}

add_hostile_queues() {
    local output
    # lpadmin warns that PPD files are deprecated; say anything else.
    for queue in GPA_LOGIN GPA_HELD; do
        output=$(lpadmin -h "$socket" -p "$queue" -v "cups-pdf:/$instance" -P "$PPD" -E 2>&1) || {
            log "lpadmin could not add $queue: $output"
            exit 1
        }
    done
    for queue in GPA_CANCELS:gpa-cancel GPA_OFFLINE:gpa-offline; do
        output=$(lpadmin -h "$socket" -p "${queue%%:*}" -v "${queue#*:}:/" -P "$PPD" -E 2>&1) || {
            log "lpadmin could not add ${queue%%:*}: $output"
            exit 1
        }
    done
    lpadmin -h "$socket" -p GPA_LOGIN -o printer-op-policy=login
    lpadmin -h "$socket" -p GPA_HELD -o job-hold-until-default=indefinite
    # Its backend writes the empty output of the failed filter apart from
    # the PDF files of GPA_PDF, and says nothing that would take the
    # place of the filter's words.
    output=$(lpadmin -h "$socket" -p GPA_FAILS -v "cups-pdf:/$instance-fails" -P "$dir/conf/gpa-fails.ppd" \
        -o printer-error-policy=abort-job -E 2>&1) || {
        log "lpadmin could not add GPA_FAILS: $output"
        exit 1
    }
}

find_model() {
    # The model name that this server's driver list gives the cups-pdf PPD,
    # or nothing. The list is made by driver programs that cupsd runs as the
    # user lp: where lp cannot reach them it fails with "Internal Server
    # Error" while the package's PPD file is still there, which is read
    # directly then. (check_lp_reaches_filters stops first where that is
    # because a folder above them is closed to lp.)
    local models
    models=$(lpinfo -h "$socket" -m 2>/dev/null) || {
        log "the server's driver list is not available; using $PPD"
        return 0
    }
    awk '/CUPS-PDF_opt\.ppd/ { print $1; exit }' <<<"$models"
}

add_queue() {
    local model output
    model=$(find_model)
    if [ -n "$model" ]; then
        lpadmin -h "$socket" -p "$QUEUE" -v "cups-pdf:/$instance" -m "$model" -E
    else
        [ -r "$PPD" ] || unavailable "the cups-pdf PPD file $PPD is missing"
        # lpadmin warns that PPD files are deprecated; say anything else.
        output=$(lpadmin -h "$socket" -p "$QUEUE" -v "cups-pdf:/$instance" -P "$PPD" -E 2>&1) || {
            log "lpadmin could not add $QUEUE from $PPD: $output"
            exit 1
        }
        grep -v deprecated <<<"$output" >&2 || true
    fi
    lpadmin -h "$socket" -d "$QUEUE"
    local default
    default=$(lpstat -h "$socket" -d 2>/dev/null || true)
    case "$default" in
    *"$QUEUE"*) ;;
    *)
        log "the queue $QUEUE did not become the default printer: $default"
        exit 1
        ;;
    esac
}

case "$action" in
start)
    if [ ${#socket} -gt 107 ]; then
        log "the socket path is too long for a unix socket: $socket"
        exit 1
    fi
    can_be_root || true
    refuse_foreign_dir
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir"
    touch "$dir/$MARKER"
    if [ "$(id -u)" -ne 0 ] && [ ${#as_root[@]} -eq 0 ]; then
        unavailable "the cups-pdf backend needs a cupsd run as root; not root, and no sudo without a password"
    fi
    mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
    [ ${#missing[@]} -eq 0 ] \
        || unavailable "the Debian packages ${missing[*]} are not installed (./project.sh test installs them)"
    for tool in cupsd lpadmin lpinfo lpstat; do
        command -v "$tool" >/dev/null 2>&1 || unavailable "$tool is not installed"
    done
    [ -x /usr/lib/cups/backend/cups-pdf ] || unavailable "the cups-pdf backend is not installed"
    write_config
    write_hostile_config
    write_failing_filter
    write_server_bin
    check_lp_reaches_filters
    start_server
    add_queue
    add_hostile_queues
    printf 'export CUPS_SERVER=%q\nexport GPA_CUPS_PDF_DIR=%q\n' "$socket" "$dir/pdf" \
        | tee "$dir/env"
    log "running on $socket; queue $QUEUE writes PDF files into $dir/pdf"
    ;;
stop)
    can_be_root || true
    refuse_foreign_dir
    stop_server
    if [ -d "$dir" ]; then
        "${as_root[@]}" rm -rf "$dir"
    fi
    ;;
*)
    usage
    ;;
esac
