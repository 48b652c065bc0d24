#!/bin/bash
# Prints through a real CUPS queue of its own: a private cupsd with a cups-pdf queue whose PDFs
# land in a folder the caller chooses. Nothing of the machine's own CUPS is used or changed.
#
#   cups.sh run OUTDIR -- COMMAND ARGS...
#
# Starts cupsd with its own configuration, spool, cache, state and logs in a fresh temporary
# folder, listening only on a Unix socket inside it; adds the queue (its name is in
# KALINORA_CUPS_QUEUE) and makes it the server's default destination. Then runs COMMAND with
# the clients of that server in its environment:
#   CUPS_SERVER         the private socket (libcups, and so Qt, lpr, lp and lpstat, go there)
#   CUPS_SERVERROOT     the private configuration folder, so that the machine's client.conf and
#                       lpoptions are not read
#   HOME                an empty private home, so that the user's ~/.cups/lpoptions (its own
#                       default printer and options) is not read either
#   KALINORA_CUPS_QUEUE the queue's name, the default destination
#   KALINORA_CUPS_OUTDIR OUTDIR, absolute, where every printed job comes out as a PDF
# LPDEST and PRINTER, which would name another default, are removed.
# Once COMMAND has ended, waits until every job on the server has finished (a bounded number
# of tries, KALINORA_CUPS_WAIT seconds in all, 120 unless set), then prints the paths of the
# PDFs in OUTDIR, one a line, and stops the server, whatever happened.
#
# Exit status: COMMAND's. If COMMAND succeeded but a job did not end as completed (it failed,
# was cancelled, or was still unfinished when the wait ran out), 124 and the server's log of it.
# If the server or its queue could not be set up, 125 without running COMMAND.
#
# OUTDIR is created when missing. Runs started side by side share nothing: each has its own
# folder and socket. cups-pdf's backend only runs as root (cupsd runs a backend that only its
# owner may execute as root, and cups-pdf refuses any other user); for anyone else the queue
# prints through a small backend of this script instead, which makes the PDF with Ghostscript
# as cups-pdf does. The backend's settings come from the queue's PPD, relative to the server's
# working folder: a PPD value cannot hold a '/', and cups-pdf reads its configuration file
# from /etc/cups only (the device URI names one that does not exist, so that the machine's
# cups-pdf.conf is left out too and cups-pdf logs that it found none).
set -euo pipefail

usage() {
    echo "usage: $0 run OUTDIR -- COMMAND ARGS..." >&2
    exit 2
}
[ $# -ge 4 ] && [ "$1" = run ] && [ "$3" = -- ] || usage
mkdir -p "$2"
outdir=$(cd "$2" && pwd)
shift 3

queue=Kalinora-PDF
ppd_source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
tries=$((${KALINORA_CUPS_WAIT:-120} * 10))

# A Unix socket's path holds at most 107 bytes: a long TMPDIR gives way to /tmp.
dir=$(mktemp -d "${TMPDIR:-/tmp}/kalinora-cups.XXXXXX")
if [ ${#dir} -gt 80 ]; then
    rmdir "$dir"
    dir=$(mktemp -d /tmp/kalinora-cups.XXXXXX)
fi
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail_setup() {
    echo "FAIL: private CUPS server: $*" >&2
    [ -f "$dir/log/error_log" ] && grep -E '^[EW] ' "$dir/log/error_log" >&2
    [ -s "$dir/log/cupsd.out" ] && cat "$dir/log/cupsd.out" >&2
    exit 125
}

command -v cupsd >/dev/null && command -v lpadmin >/dev/null && [ -r "$ppd_source" ] ||
    fail_setup "cupsd, lpadmin or cups-pdf's PPD missing (make deps-test installs them)"

# When root, cupsd runs the filters as lp: they have to pass through this folder.
chmod 711 "$dir"
mkdir -p "$dir/etc/ppd" "$dir/etc/ssl" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" \
         "$dir/home" "$dir/pdfspool" "$dir/tmp"
ln -s "$outdir" "$dir/out"
socket=$dir/cups.sock

cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
EOF
if [ "$(id -u)" != 0 ]; then
    # The backends of a server that is not root's run as its user: the folder of them
    # is this run's own, the rest is the machine's.
    mkdir -p "$dir/lib/backend"
    for part in cgi-bin daemon driver filter monitor notifier; do
        ln -s "/usr/lib/cups/$part" "$dir/lib/$part"
    done
    cat >"$dir/lib/backend/kalinora-pdf" <<'EOF'
#!/bin/sh
# Writes a job as a PDF into the folder the device URI names, relative to the server's working
# folder. Without arguments it tells what it is, as every backend does.
[ $# -ge 5 ] || { echo 'file kalinora-pdf "Unknown" "PDF folder"'; exit 0; }
folder=${DEVICE_URI#kalinora-pdf:}
exec gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$folder/job_$1.pdf" "${6:--}"
EOF
    chmod 755 "$dir/lib/backend/kalinora-pdf"
    echo "ServerBin $dir/lib" >>"$dir/etc/cups-files.conf"
    device=kalinora-pdf:out
else
    device=cups-pdf:/kalinora-test
fi

# Anyone who reaches the socket may do anything: only this user can reach it.
cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
PreserveJobHistory Yes
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
echo "ServerName $socket" >"$dir/etc/client.conf"

# The clients of this server: libcups reads the configuration folder and the home's .cups.
clients=(env -u LPDEST -u PRINTER CUPS_SERVER="$socket" CUPS_SERVERROOT="$dir/etc"
         HOME="$dir/home")

# The backends inherit the server's working folder: the queue's relative paths start there.
(cd "$dir" && exec cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf") \
    >"$dir/log/cupsd.out" 2>&1 </dev/null &
server=$!
running=
for _ in $(seq 300); do
    kill -0 "$server" 2>/dev/null || fail_setup "cupsd stopped"
    if [ -S "$socket" ] && "${clients[@]}" lpstat -r >/dev/null 2>&1; then
        running=1
        break
    fi
    sleep 0.1
done
[ -n "$running" ] || fail_setup "cupsd does not answer on $socket"

# cups-pdf's settings, as defaults of the queue's options, relative to the server's folder:
# PDFs into out (OUTDIR) whoever prints, its spool, log and Ghostscript's temporary files here,
# the PDFs readable by all, named after the document and suffixed with the job's number.
ppd=$dir/$queue.ppd
{
    cat "$ppd_source"
    for setting in Out=out AnonDirName=out Spool=pdfspool Log=log GSTmp=tmp UserUMask=0022 \
                   Label=2; do
        key=${setting%%=*}
        value=${setting#*=}
        printf '*OpenUI *%s: PickOne\n*Default%s: %s\n*%s %s: ""\n*CloseUI: *%s\n' \
            "$key" "$key" "$value" "$key" "$value" "$key"
    done
} >"$ppd"
"${clients[@]}" lpadmin -p "$queue" -E -v "$device" -P "$ppd" -o printer-error-policy=abort-job \
    >"$dir/log/lpadmin.out" 2>&1 || fail_setup "lpadmin: $(cat "$dir/log/lpadmin.out")"
"${clients[@]}" lpadmin -d "$queue" >"$dir/log/lpadmin.out" 2>&1 ||
    fail_setup "lpadmin -d: $(cat "$dir/log/lpadmin.out")"

status=0
"${clients[@]}" KALINORA_CUPS_QUEUE="$queue" KALINORA_CUPS_OUTDIR="$outdir" "$@" || status=$?

# Every job the command left, until none is pending, held or processing any more.
finished=
for _ in $(seq "$tries"); do
    pending=$("${clients[@]}" lpstat -W not-completed -o 2>&1) || pending=$pending.
    if [ -z "$pending" ]; then
        finished=1
        break
    fi
    sleep 0.1
done
# Then each job's end: completed, or aborted or cancelled.
cat >"$dir/get-jobs.test" <<'EOF'
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state
  DISPLAY job-id
  DISPLAY job-state
}
EOF
states=$("${clients[@]}" ipptool -c "ipp://${socket//\//%2F}/" "$dir/get-jobs.test" 2>&1) ||
    states="$states (the server did not list its jobs)"
unfinished=$(sed -n '2,$p' <<<"$states" | grep -v ',completed$' || true)
if [ -z "$finished" ] || [ -n "$unfinished" ]; then
    [ -n "$finished" ] ||
        echo "FAIL: jobs unfinished after ${KALINORA_CUPS_WAIT:-120} s: $pending" >&2
    [ -z "$unfinished" ] || echo "FAIL: jobs that did not complete (job-id,job-state): $unfinished" >&2
    grep -E '^[EW] |\[Job [0-9]+\] Job ' "$dir/log/error_log" >&2 || true
    for log in "$dir"/log/cups-pdf-*_log; do
        if [ -f "$log" ]; then
            grep -E 'ERROR' "$log" >&2 || true
        fi
    done
    [ "$status" != 0 ] || status=124
fi
if [ -d "$outdir" ]; then
    find "$outdir" -maxdepth 1 -name '*.pdf' | sort
fi
exit "$status"
