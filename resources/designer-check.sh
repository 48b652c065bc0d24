#!/bin/bash
# Opens each form in Qt Designer and saves it (Ctrl+S), on a virtual X display under openbox,
# and fails if Designer wrote any of them otherwise: the forms stay as Designer writes them.
# Usage (make ui-check does it): autotests/xvfb.sh autotests/openbox.sh resources/designer-check.sh
set -euo pipefail
designer=${DESIGNER:-/usr/lib/qt6/bin/designer}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb
status=0
for form in "$here"/*.ui; do
    copy="$work/$(basename "$form")"
    cp "$form" "$copy"
    before=$(stat -c %Y.%y "$copy")
    "$designer" "$copy" > "$work/designer.log" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --all --pid "$pid" --onlyvisible --name "Qt Designer" 2>/dev/null |
            head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: Designer did not open $form" >&2; kill "$pid"; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    # Saved once the file has been written anew.
    for _ in $(seq 300); do
        xdotool key --clearmodifiers ctrl+s
        sleep 0.2
        [ "$(stat -c %Y.%y "$copy")" != "$before" ] && break
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$(stat -c %Y.%y "$copy")" = "$before" ]; then
        echo "FAIL: Designer did not save $form" >&2
        exit 1
    fi
    if cmp -s "$form" "$copy"; then
        echo "PASS: $(basename "$form") saved by Designer unchanged"
    else
        echo "FAIL: Designer rewrites $(basename "$form"):" >&2
        diff -u "$form" "$copy" >&2 || true
        status=1
    fi
done
exit "$status"
