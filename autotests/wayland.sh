#!/bin/bash
# Runs on a headless Wayland compositor of its own (weston, which needs no GPU), in a Wayland
# session as Qt sees one: no X display, XDG_SESSION_TYPE=wayland, no platform chosen for Qt.
#   wayland.sh qtest TEST       a QtTest program
#   wayland.sh program KALINORA the program itself: it opens its main window natively and says
#                               nothing on the way
#   wayland.sh keys TEST ARGS   a QtTest program given a keyboard: weston shows its output in a
#                               window on the X display it is run on (xvfb.sh), whose keys go to
#                               the test's windows; the test presses them on that display
#                               (KALINORA_KEYS_DISPLAY)
# The compositor's socket lies in a private runtime folder, so that runs side by side never meet.
set -euo pipefail
mode=$1
exe=$2
shift 2
backend=headless-backend.so
if [ "$mode" = keys ]; then
    backend=x11-backend.so
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=$backend --use-pixman --no-config --idle-time=0 \
    --socket=wayland-test >"$runtime/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
    [ -S "$runtime/wayland-test" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.1
done
session=(env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-test
         XDG_SESSION_TYPE=wayland)

case $mode in
qtest)
    "${session[@]}" "$exe" "$@"
    ;;
keys)
    # The X server gives the keys to the window under the pointer: weston's.
    xdotool mousemove 200 200
    "${session[@]}" KALINORA_KEYS_DISPLAY="$DISPLAY" "$exe" "$@"
    ;;
program)
    # The protocol's log shows the main window set up and shown; the rest of what the program
    # writes must be nothing. The log names objects "wl_surface@13" up to libwayland 1.22 and
    # "wl_surface#13" from 1.23 on.
    log=$runtime/program.log
    "${session[@]}" WAYLAND_DEBUG=client "$exe" 2>"$log" &
    pids+=($!)
    shown=
    for _ in $(seq 600); do
        if grep -q 'set_title("Сборник психологических тестов' "$log" &&
           grep -q 'wl_surface[@#][0-9]*\.commit()' "$log"; then
            shown=1
            break
        fi
        kill -0 "${pids[1]}" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$shown" ] || { echo "FAIL: no main window on Wayland" >&2; grep -v '^\[' "$log" >&2; exit 1; }
    said=$(grep -v '^\[' "$log" || true)
    [ -z "$said" ] || { echo "FAIL: the program said: $said" >&2; exit 1; }
    echo "1 passed, 0 failed"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
