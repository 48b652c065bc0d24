#!/bin/bash
# The program on a small screen at a large scale, on a real X display under a window manager
# (openbox), which frames each window only once it is shown. Every window opens with its frame
# on the screen: whole where it fits, at the screen's top left where it does not, so that its
# title bar and first controls can be reached. The keyboard leaves each: Escape a test, the help
# and the about box; Alt+F4 a test and, ending the program, the main window.
# Usage: smallscreen.sh EXE WIDTHxHEIGHT SCALE
set -euo pipefail
exe=$1
export KALINORA_XVFB_SCREEN=${2}x24
scale=$3
source "$(dirname "$0")/xsession.sh"

read -r screen_width screen_height <<<"${2/x/ }"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wm=
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && wm=up && break
    sleep 0.1
done
[ -n "$wm" ] || { echo "FAIL: openbox did not start" >&2; exit 1; }
# Each step with the time it was reached, so that a failure shows what was waited for.
SECONDS=0
step() { echo "${SECONDS}s: $*"; }

# The frame of window $1, "x y width height" in the screen's pixels, once the window manager
# has framed it and stopped moving it.
frame() {
    local last='' now='' until=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$until" ]; do
        local extents
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
        if [ -n "$extents" ]; then
            local left right top bottom x y w h
            read -r left right top bottom <<<"$extents"
            eval "$(xwininfo -id "$1" | sed -n -e 's/^ *Absolute upper-left X: *\(-*[0-9]*\)$/x=\1/p' \
                -e 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/y=\1/p' \
                -e 's/^ *Width: *\([0-9]*\)$/w=\1/p' -e 's/^ *Height: *\([0-9]*\)$/h=\1/p')"
            now="$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
            [ "$now" = "$last" ] && break
            last=$now
        fi
        sleep 0.2
    done
    echo "$now"
}

# Window $2 (named $1) is on the screen as it should be. A scaled frame's edge may fall half a
# pixel off, which rounds to one.
placed() {
    local x y w h
    read -r x y w h <<<"$(frame "$2")"
    step "$1: frame ${w}x$h at $x,$y"
    if [ "$w" -le "$screen_width" ] && [ "$h" -le "$screen_height" ]; then
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_width" ] &&
            [ $((y + h)) -le "$screen_height" ] && return
    elif [ "$x" -ge 0 ] && [ "$x" -le 1 ] && [ "$y" -ge 0 ] && [ "$y" -le 1 ]; then
        return
    fi
    echo "FAIL: $1 is not where it should be on a ${screen_width}x$screen_height screen" >&2
    exit 1
}

# Keys typed into window $1, named for the record.
press() {
    step "keys ${*:2} to window $1"
    keys "$@"
}

# Window $1 is closed (hidden), within a deadline generous for a loaded machine.
closed() {
    step "waiting for window $1 to close"
    local until=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$until" ]; do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    echo "FAIL: window $1 is still open" >&2
    exit 1
}

life_title='Психологический тест "Насколько вы довольны жизнью?"'
start env QT_SCALE_FACTOR="$scale"
main=$(window "$main_title")
placed "main window" "$main"

press "$main" F10 Return
test=$(window "$life_title")
placed "life test" "$test"
press "$test" F1
help=$(window 'Справка: Калинора')
placed "help" "$help"
press "$help" Escape
closed "$help"
press "$test" Escape
closed "$test"

main=$(window "$main_title")
press "$main" F10 Right Up Return
about=$(window "О программе...")
placed "about box" "$about"
press "$about" Escape
closed "$about"

press "$main" F10 Down Return
test=$(window 'Психологический тест "Довольны ли вы собой?"')
placed "self test" "$test"
press "$test" alt+F4
closed "$test"

press "$main" F10 Down Down Return
test=$(window 'Психологический тест "Любите ли вы себя?"')
placed "love test" "$test"
press "$test" Escape
closed "$test"

# Once more, now that the window manager has framed it before.
press "$main" F10 Return
test=$(window "$life_title")
placed "life test again" "$test"
press "$test" Escape
closed "$test"

press "$main" alt+F4
status=0
wait "$pid" || status=$?
expect "$status" 0
echo "1 passed, 0 failed"
