#!/bin/bash
# Runs a command on a virtual X display of its own (1024 x 768, 24 bits, unless
# KALINORA_XVFB_SCREEN gives another, as 800x600x24). Xvfb picks a free display number itself and
# tells it once it listens (-displayfd): runs started together never share a display, nor meet
# another server's authorisation.
set -euo pipefail
dir=$(mktemp -d)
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

# The server takes every cookie in its file, whatever display it names; the clients look for
# their display's, added once its number is known.
export XAUTHORITY=$dir/Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
mkfifo "$dir/display"
# -noreset: by default the server starts over whenever its last client leaves, and a client
# connecting just then (a window manager started while a probe polls for it) is turned away.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 "${KALINORA_XVFB_SCREEN:-1024x768x24}" \
    3>"$dir/display" 2>"$dir/log" &
server=$!
number=
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$dir/log")" >&2
    exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=:$number
"$@"
