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
# PDFs written into OUTDIR during the run, one a line, and stops the server, whatever happened.
# A job takes a second or so, several under load; a test that looks at its PDF while COMMAND still
# runs waits for the job to complete (lpstat -W not-completed -o says nothing any more), not
# for the file to appear: it is written in place.
#
# Exit status: COMMAND's. If COMMAND succeeded but a job did not end as completed (it failed,
# was cancelled, or was still unfinished when the wait ran out), 124, with the server's log of
# it. If the server or its queue could not be set up, 125 without running COMMAND.
#
# OUTDIR is created when missing and never emptied: give each test its own. Runs started side
# by side share nothing else: each has its own folder and socket. The PDFs' names are the
# documents' titles with the job's number (the title's non-ASCII letters as octal codes), or
# job_N.pdf when not run as root; a test looks for *.pdf, not for a name.
#
# cups-pdf only works as root: it refuses any other user, and a server run by a user runs its
# backends as that user. For anyone else the queue prints through a small backend of this
# script instead, which makes the PDF with Ghostscript from the same PostScript as cups-pdf.
# cups-pdf's settings come from the queue's PPD, as paths relative to the server's working
# folder, which its backends inherit: a PPD value cannot hold a '/', and cups-pdf reads its
# configuration file from /etc/cups only (the device URI names one that does not exist there,
# so that the machine's cups-pdf.conf is left out too; cups-pdf logs that it found none).
set -euo pipefail

usage() {
    echo "usage: $0 run OUTDIR -- COMMAND ARGS..." >&2
    exit 2
}
if [ $# -lt 4 ] || [ "$1" != run ] || [ "$3" != -- ]; then
    usage
fi
mkdir -p "$2"
outdir=$(cd "$2" && pwd)
shift 3

# cupsd and lpadmin live in sbin, which a user's PATH may leave out.
PATH=$PATH:/usr/sbin:/sbin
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
    grep -sE '^[EW] ' "$dir/log/error_log" >&2 || true
    cat "$dir/log/cupsd.out" >&2 2>/dev/null || true
    exit 125
}

for tool in cupsd lpadmin lpstat ipptool gs; do
    command -v "$tool" >/dev/null || fail_setup "$tool missing (make deps-test installs it)"
done
[ -r "$ppd_source" ] || fail_setup "$ppd_source missing (make deps-test installs it)"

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
umask 022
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
# cups-pdf takes PostScript: Ghostscript's way there from a PDF turns the text into Type 3
# glyphs that no longer say which letters they are; Cairo's keeps the fonts and their text.
"${clients[@]}" lpadmin -p "$queue" -E -v "$device" -P "$ppd" -o printer-error-policy=abort-job \
    -o pdftops-renderer-default=pdftocairo -o PDFVer=1.4 \
    >"$dir/log/lpadmin.out" 2>&1 || fail_setup "lpadmin: $(cat "$dir/log/lpadmin.out")"
"${clients[@]}" lpadmin -d "$queue" >"$dir/log/lpadmin.out" 2>&1 ||
    fail_setup "lpadmin -d: $(cat "$dir/log/lpadmin.out")"

# What the jobs write from now on is this run's.
touch "$dir/started"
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
    [ -z "$unfinished" ] ||
        echo "FAIL: jobs that did not complete (job-id,job-state): $unfinished" >&2
    grep -E '^[EW] |\[Job [0-9]+\] Job ' "$dir/log/error_log" >&2 || true
    for log in "$dir"/log/cups-pdf-*_log; do
        if [ -f "$log" ]; then
            grep 'ERROR' "$log" | grep -v 'Cannot open config' >&2 || true
        fi
    done
    [ "$status" != 0 ] || status=124
fi
if [ -d "$outdir" ]; then
    find "$outdir" -maxdepth 1 -name '*.pdf' -newer "$dir/started" | sort
fi
exit "$status"
