#!/bin/bash
# Runs a command on a virtual X display of its own: Xvfb picks a free display number itself
# and reports it, so that tests started together never share or fight over one.
set -euo pipefail
dir=$(mktemp -d)
exec {fd}>"$dir/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$dir/display")
"$@"
