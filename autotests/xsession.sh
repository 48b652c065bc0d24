# Shared by the scripts that run the real program on a virtual X display (source it after
# setting exe). Re-runs the calling script on an X display of its own (xvfb.sh) once, then offers
# helpers to find windows by their exact title and to type into them.

if [ -z "${KALINORA_ON_XVFB:-}" ]; then
    exec env KALINORA_ON_XVFB=1 "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT

# Starts the program in the background (extra arguments go before it, e.g. env VAR=value).
start() {
    "$@" "$exe" &
    pids+=($!)
    pid=$!
}

# The id of the first visible window of process $2 (default: the last started) titled $1.
window() {
    local owner=${2:-$pid}
    for _ in $(seq 100); do
        for id in $(xdotool search --all --pid "$owner" --onlyvisible 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$1" ]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    echo "FAIL: no window titled '$1'" >&2
    return 1
}

# The UTF-8 title the window manager reads, unescaped (xprop shows it as text only in a UTF-8
# locale, whatever the program runs in).
title() { LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//' -e 's/\\"/"/g'; }

expect() {
    if [ "$1" != "$2" ]; then
        echo "FAIL: expected '$2', got '$1'" >&2
        exit 1
    fi
}

# There is no window manager here to hand out focus, so give it by hand, and wait until the
# window has it, before typing.
keys() {
    local target=$1
    shift
    for _ in $(seq 100); do
        xdotool windowfocus --sync "$target" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$target" ] && break
        sleep 0.1
    done
    xdotool key --delay 150 "$@"
}

main_title='Сборник психологических тестов "Калинора".'
