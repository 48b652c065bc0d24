#!/bin/bash
# A blind user takes a test with Debian's screen reader Orca, by the keyboard alone, under a real
# window manager: every check is on what Orca says, which its debug log records utterance by
# utterance ("SPEECH OUTPUT: '...'"). No voice is needed for that, and none is started.
set -euo pipefail
exe=$1
source "$(dirname "$0")/xsession.sh"

# A home of its own, so that neither Orca's settings nor the desktop's accessibility switch
# touch the user's; then a session bus of its own, which starts the accessibility bus when
# Orca asks for it. Both are set before the bus, whose services inherit them.
if [ -z "${KALINORA_ON_DBUS:-}" ]; then
    KALINORA_ORCA_DIR=$(mktemp -d)
    export KALINORA_ORCA_DIR HOME=$KALINORA_ORCA_DIR/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KALINORA_ORCA_DIR/run
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Settings live in memory only: no dconf service, nothing written.
    export GSETTINGS_BACKEND=memory
    # Orca may not reach a speech server: no voice on the user's speakers, no daemon left.
    unset SPEECHD_ADDRESS
    export SPEECHD_CMD=/bin/false
    exec env KALINORA_ON_DBUS=1 dbus-run-session -- "$0" "$@"
fi
dir=$KALINORA_ORCA_DIR
log=$dir/orca.log

helpers=()
cleanup() {
    kill "${pids[@]}" "${helpers[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    # KALINORA_ORCA_LOG=FILE keeps Orca's whole log, to see why it said what it said.
    if [ -n "${KALINORA_ORCA_LOG:-}" ]; then tr -d '\r' <"$log" >"$KALINORA_ORCA_LOG"; fi
    rm -rf "$dir"
}
trap cleanup EXIT

# Waits for up to ten seconds until the command succeeds.
until_true() {
    for _ in $(seq 100); do
        "$@" && return
        sleep 0.1
    done
    return 1
}

# The window manager hands the focus to each new window, as a desktop does.
openbox --sm-disable >/dev/null 2>&1 &
helpers+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
until_true wm_ready || { echo "FAIL: openbox did not start" >&2; exit 1; }

# Orca, in a process namespace of its own when the system allows one: it then neither sees nor
# ends another Orca of this user (the user's own, or another run of this test). Its log is a
# terminal, which Python writes line by line rather than in blocks, so every utterance can be
# waited for as soon as it is said.
isolate=()
if unshare --pid --fork --mount-proc true 2>/dev/null; then
    isolate=(unshare --pid --fork --mount-proc --kill-child)
elif unshare --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
    isolate=(unshare --map-current-user --pid --fork --mount-proc --kill-child)
fi
LC_ALL=C.UTF-8 python3 -c 'import pty, sys; pty.spawn(sys.argv[1:])' \
    "${isolate[@]}" orca --disable braille,sound --debug-file=/dev/tty </dev/null >"$log" 2>&1 &
helpers+=($!)

# What Orca has said since line $1 of its log, one line of speech a line.
said() {
    tail -n +"$1" "$log" | tr -d '\r' | awk '
        /SPEECH OUTPUT: / { sub(/.*SPEECH OUTPUT: /, ""); more = 1; print; next }
        more && /^                  / { sub(/^ +/, ""); print; next }
        { more = 0 }'
}

# Waits until Orca says $1 (part of a line of speech) after line $mark of its log.
mark=1
heard() {
    for _ in $(seq 300); do
        if said "$mark" | grep -qF -- "$1"; then
            return
        fi
        sleep 0.1
    done
    echo "FAIL: Orca did not say '$1'. It said:" >&2
    said 1 >&2
    exit 1
}

# Presses keys in the focused window; what Orca says from then on counts.
press() {
    mark=$(($(wc -l <"$log") + 1))
    xdotool key --delay 100 "$@"
}

orca_ready() { grep -q 'ORCA: Starting ATSPI registry' "$log"; }
for _ in $(seq 3); do until_true orca_ready && break; done
orca_ready || { echo "FAIL: Orca did not start:" >&2; tr -d '\r' <"$log" | tail -20 >&2; exit 1; }

# Orca reads the window and its focused button once the program is up.
start env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
heard "$main_title"
heard 'Справка по программе push button'

# The third test, as a link, through the tab chain from the «?» button.
press Tab Tab Tab Tab Tab
heard 'Любите ли вы себя? link'

# Opening it says the window, then the first question; each «Да» brings the next.
press Return
heard 'Психологический тест "Любите ли вы себя?"'
heard 'Вопрос 1 из 10'
heard 'Чувствуете ли вы себя хорошо таким, каков вы есть?'
press space
heard 'Вопрос 2 из 10'
heard 'Считаете ли, что вас преследуют неудачи?'
for n in $(seq 3 10); do
    press space
    heard "Вопрос $n из 10"
done

# The last answer brings the result: its header and, «Да» throughout, the lowest band.
press space
heard 'Поздравляю, вы прошли тест "Любите ли вы себя?"'
heard 'вы определенно не любите себя.'

# Back in the main window, "Выход" from the menu ends the program with success.
press Escape
heard "$main_title"
press F10
heard 'Насколько вы довольны жизнью?'
press Up
heard 'Выход'
press Return
until_true eval '! kill -0 "$pid" 2>/dev/null' || { echo "FAIL: the program did not end" >&2; exit 1; }
status=0
wait "$pid" || status=$?
expect "$status" 0
echo "1 passed, 0 failed"
