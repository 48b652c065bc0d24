#!/bin/bash
# The captions that reach the window manager (the X properties, not only Qt's idea of them) are
# exactly the windows' own, and the program tells the desktop who it is. Runs the real program
# on a virtual X display.
set -euo pipefail
exe=$1
if [ -z "${KALINORA_ON_XVFB:-}" ]; then
    exec env KALINORA_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
"$exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The window id of the first visible window whose title is exactly $1.
window() {
    for _ in $(seq 100); do
        for id in $(xdotool search --all --pid "$pid" --onlyvisible 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$1" ]; then
                echo "$id"
                return
            fi
        done
        sleep 0.1
    done
    echo "no window titled '$1'" >&2
    return 1
}

# The UTF-8 title the window manager reads, unescaped.
title() { xprop -id "$1" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//' -e 's/\\"/"/g'; }

expect() {
    if [ "$1" != "$2" ]; then
        echo "FAIL: expected '$2', got '$1'" >&2
        exit 1
    fi
}

main_title='Сборник психологических тестов "Калинора".'
main=$(window "$main_title")
expect "$(title "$main")" "$main_title"
expect "$(xprop -id "$main" WM_CLASS)" 'WM_CLASS(STRING) = "kalinora", "kalinora"'

# There is no window manager here to hand out focus, so give it by hand before typing.
keys() {
    xdotool windowfocus "$1"
    sleep 0.3
    shift
    xdotool key --delay 150 "$@"
}

# A test window, opened from the menu with the keyboard.
keys "$main" F10 Return
test_title='Психологический тест "Насколько вы довольны жизнью?"'
test=$(window "$test_title")
expect "$(title "$test")" "$test_title"
keys "$test" Escape

# The about box: the last item of the second menu.
main=$(window "$main_title")
keys "$main" F10 Right Up Return
about=$(window "О программе...")
expect "$(title "$about")" "О программе..."
echo "1 passed, 0 failed"
