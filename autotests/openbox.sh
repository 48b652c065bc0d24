#!/bin/bash
# Runs a command under openbox on the X display given (see xvfb.sh), as on a desktop: the window
# manager frames the windows and hands each new one the focus.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    echo "FAIL: openbox did not start" >&2
    exit 1
}
"$@"
