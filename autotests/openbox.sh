#!/bin/bash
# Runs a command under openbox on the X display given (see xvfb.sh), as on a desktop: the window
# manager frames the windows and hands each new one the focus.
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
wm_ready() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }
# A generous deadline: a loaded machine starts it slowly.
for _ in $(seq 600); do
    wm_ready && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
wm_ready || {
    echo "FAIL: openbox did not start" >&2
    exit 1
}
"$@"
