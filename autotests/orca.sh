#!/bin/bash
# A blind user takes a test with Debian's screen reader Orca, by the keyboard alone, under a real
# window manager: every check is on what Orca says, which its debug log records utterance by
# utterance ("SPEECH OUTPUT: '...'"). No voice is needed for that, and none is started.
# KALINORA_ORCA_LOG=FILE keeps Orca's whole log, to see why it said what it said.
set -euo pipefail
exe=$1
source "$(dirname "$0")/xsession.sh"

# A home of its own, so that neither Orca's settings nor the desktop's accessibility switch
# touch the user's; then a session bus of its own, which starts the accessibility bus when
# Orca asks for it. Both come before the bus, whose services inherit them.
if [ -z "${KALINORA_ON_DBUS:-}" ]; then
    KALINORA_ORCA_DIR=$(mktemp -d)
    export KALINORA_ORCA_DIR HOME=$KALINORA_ORCA_DIR/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$KALINORA_ORCA_DIR/run
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Settings live in memory only: no dconf service, nothing written.
    export GSETTINGS_BACKEND=memory
    # No speech server for Orca: no voice on the user's speakers, no daemon left behind.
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
    if [ -n "${KALINORA_ORCA_LOG:-}" ] && [ -f "$log" ]; then
        tr -d '\r' <"$log" >"$KALINORA_ORCA_LOG"
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# Runs the command every tenth of a second until it succeeds, for at most $1 seconds.
within() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return
        sleep 0.1
    done
    return 1
}

# The window manager hands the focus to each new window, as a desktop does.
openbox --sm-disable >/dev/null 2>&1 &
helpers+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
within 10 wm_ready || { echo "FAIL: openbox did not start" >&2; exit 1; }

# Orca, in a process namespace of its own where the system allows one: it then neither sees nor
# ends another Orca of this user (the user's own, or another run of this test). Its log is a
# terminal, which Python writes line by line rather than in blocks, so that every utterance can
# be waited for as soon as it is said. Role names are spoken in English.
isolate=()
if unshare --pid --fork --mount-proc true 2>/dev/null; then
    isolate=(unshare --pid --fork --mount-proc --kill-child)
elif unshare --map-current-user --pid --fork --mount-proc true 2>/dev/null; then
    isolate=(unshare --map-current-user --pid --fork --mount-proc --kill-child)
fi
env -u LANGUAGE LC_ALL=C.UTF-8 python3 -c 'import pty, sys; pty.spawn(sys.argv[1:])' \
    "${isolate[@]}" orca --disable braille,sound --debug-file=/dev/tty </dev/null >"$log" 2>&1 &
helpers+=($!)
# Orca 43 (Debian 12) and 48 (Debian 13) each say in their own words that they listen.
orca_ready() { grep -q -E 'ORCA: Starting (ATSPI registry|Atspi main event loop)' "$log"; }
if ! within 30 orca_ready; then
    echo "FAIL: Orca did not start:" >&2
    tr -d '\r' <"$log" | tail -20 >&2
    exit 1
fi

# Orca names roles in its own words: a button is a "push button" to Orca 43 (Debian 12), a
# "button" to Orca 48 (Debian 13).
button='push button'
orca_version=$(dpkg-query -W -f='${Version}' orca)
if [ "${orca_version%%.*}" -ge 48 ]; then
    button='button'
fi

# What Orca has said since line $1 of its log, a line of speech a line (an utterance of several
# lines goes on in lines indented by 18 spaces), without the voice it was given.
said() {
    tail -n +"$1" "$log" | tr -d '\r' | awk '
        {
            if (sub(/.*SPEECH OUTPUT: /, "")) speech = 1
            else if (!speech || !sub(/^                  /, "")) { speech = 0; next }
            sub(/ ?[{].*[}]$/, "")
            print
        }'
}

# Waits until Orca says $1 (part of a line of speech) after line $mark of its log.
mark=1
says() { said "$mark" | grep -F -- "$phrase" >/dev/null; }
heard() {
    phrase=$1
    if ! within 30 says; then
        echo "FAIL: Orca did not say '$1'. It said:" >&2
        said 1 >&2
        exit 1
    fi
}

# Presses keys in the focused window; what Orca says from then on counts.
press() {
    mark=$(($(wc -l <"$log") + 1))
    xdotool key --delay 100 "$@"
}

# Under the sanitizers, one leak is Qt's: its AT-SPI bridge holds a copy of each key while it
# asks the screen reader whether the key is the reader's, and never frees the copy when the key's
# window has closed, or the program has ended, before the answer comes; a slow answer, as when a
# sanitized build opens a window, makes that likely. In this run alone, leaks that Qt's GUI
# library allocated itself pass: with two frames kept, a leak's stack names that library only when
# the library made the allocation, never when the program's own code did.
sanitizer=()
if [ -n "${ASAN_OPTIONS:-}" ]; then
    leaks=$dir/leaks.supp
    {
        if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then cat "${BASH_REMATCH[1]}"; fi
        echo 'leak:libQt6Gui.so'
    } >"$leaks"
    sanitizer=(ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=2"
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$leaks")
fi

# Orca reads the window and its focused button once the program is up (Qt's accessibility on
# from the start, whether or not it has yet seen the bus switched on).
start env -u BROWSER -u DEFAULT_BROWSER PATH=/nonexistent "${sanitizer[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
heard "$main_title"
heard "Справка по программе $button"

# The third test, as a link, through the tab chain from the «?» button.
press Tab Tab Tab Tab Tab
heard 'Любите ли вы себя? link'

# Opening it says the window, then the first question; each «Да» brings the next.
press Return
heard 'Психологический тест "Любите ли вы себя?"'
heard 'Вопрос 1 из 10'
heard 'Чувствуете ли вы себя хорошо таким, каков вы есть?'
# Each answer says which answer was taken and the points so far, then the next question.
press space
heard 'Ответ: Да. Очки: 5. Вопрос 2 из 10'
heard 'Считаете ли, что вас преследуют неудачи?'
# «Нет» reads the question, and no answer as if it were its own.
press Tab
heard "Нет $button"
heard 'Вопрос 2 из 10. Считаете ли'
if said "$mark" | grep -q -F 'Ответ'; then
    echo "FAIL: «Нет» was read with the answer taken:" >&2
    said "$mark" >&2
    exit 1
fi
# Nor «Да», back from «Нет»: the answer was said once, when it was taken.
press shift+Tab
heard "Да $button"
heard 'Вопрос 2 из 10. Считаете ли'
if said "$mark" | grep -q -F 'Ответ'; then
    echo "FAIL: «Да» was read again with the answer taken:" >&2
    said "$mark" >&2
    exit 1
fi
press Tab
heard "Нет $button"
# From any other control, as «Выход из теста», the key marked «Д» answers and is heard alike.
press Tab
heard 'Выход из теста'
press l
heard 'Ответ: Да. Очки: 5. Вопрос 3 из 10'
heard 'Сообразуете ли свой поступок с мнением окружающих?'
# On the question text, where a user re-reads it, too.
press shift+Tab shift+Tab shift+Tab
heard 'Вопрос 3 из 10'
press l
heard 'Вопрос 4 из 10'
for n in $(seq 5 10); do
    press l
    heard "Вопрос $n из 10"
done

# The last answer brings the final points and the result, its heading said once: answered on
# the text, which has the focus already...
press l
heard 'Ответ: Да. Очки: '
heard 'вы определенно не любите себя.'
once() {
    local count
    count=$(said "$mark" | grep -c -F -- "$1" || true)
    [ "$count" = 1 ] || { echo "FAIL: Orca said '$1' $count times:" >&2; said "$mark" >&2; exit 1; }
}
once 'Поздравляю, вы прошли тест "Любите ли вы себя?"'
# ...and on «Да» once more, from «Пройти заново», the result taking the focus.
press Tab Tab space
heard 'Вопрос 1 из 10'
for n in $(seq 2 10); do
    press space
    heard "Вопрос $n из 10"
done
press space
heard 'Результат теста'
heard 'Ваш результат:'
heard 'вы определенно не любите себя.'
once 'Поздравляю, вы прошли тест "Любите ли вы себя?"'
# The result names the keys that keep it; its context menu offers them after its own, and the
# save dialog is read by its title. Each closed, the result has the focus again.
heard 'Печать — Ctrl+P. Сохранить как PDF — Ctrl+S.'
press shift+F10
heard 'Выделить всё'
press Down
heard 'Печать…'
press Down
heard 'Сохранить как PDF…'
press Escape
heard 'Результат теста'
press ctrl+s
heard 'Сохранить как PDF dialog'
press Escape
heard 'Результат теста'
press ctrl+p
heard 'Печать dialog'
press Escape
heard 'Результат теста'

# Back in the main window, the focus on the test that was left. Whether Orca names the window
# first depends on the order its window and focus events come in, which a loaded machine
# changes; the control is what tells the user where the focus went.
press Escape
heard 'Любите ли вы себя? link'

# The about box is read whole as it opens: name, version, author, e-mail and site.
press Tab Tab Tab Tab Tab Tab Tab Tab Return
heard 'Сборник психологических тестов "Калинора"'
heard '06.05.2000 г. Автор: '
heard 'E-mail: '
heard 'Web-сайт: '
# A link the desktop cannot open (the program was started with no browser to find) says so as
# an alert, on «OK»; Tab reads the address, where it can be selected and copied.
press shift+Tab
heard 'link'
press Return
heard 'Не удалось открыть адрес:'
heard "OK $button"
press Tab
heard 'kalinora.rar'
press Escape
heard 'kalinora.rar link'
press Escape
heard "О программе... $button"

# The help opens at the topic, read line by line from there; Tab goes from link to link, a
# link followed says the heading reached, Alt+Left goes back to the link, Alt+Right forward.
press F1
heard 'Справка: Калинора'
heard 'О программе «Калинора»'
press Down
heard 'это сборник из трёх психологических тестов'
# A link is read once and said to be a link (Orca 43 reads it as selected, Orca 48 as said).
link() {
    heard "$1"
    heard 'Ссылка'
    once "$1"
}
press Tab
link '«Насколько вы довольны жизнью?»'
press Return
heard 'Тест «Насколько вы довольны жизнью?»'
press Down
heard 'вопросов'
press alt+Left
link '«Насколько вы довольны жизнью?»'
press alt+Right
heard 'Тест из 15 вопросов'
# Only the line: Orca 43 takes Alt+Right for a step of one character, and would say it first.
if said "$mark" | grep -q -x "'.'"; then
    echo "FAIL: Alt+Right said a character before the line:" >&2
    said "$mark" >&2
    exit 1
fi
# A link selected, then the help closed: opened again from a test, it says its topic and
# nothing of that link.
press alt+Left Tab
link '«Довольны ли вы собой?»'
press Escape
heard "О программе... $button"
press F10
heard 'Насколько вы довольны жизнью?'
press Down Down
heard 'Любите ли вы себя?'
press Return
heard 'Вопрос 1 из 10'
press F1
heard 'Тест «Любите ли вы себя?»'
press Down
heard 'вопросов'
if said "$mark" | grep -q -F 'Ссылка'; then
    echo "FAIL: Orca spoke a link the help no longer selects:" >&2
    said "$mark" >&2
    exit 1
fi
press Escape
heard 'Вопрос 1 из 10'
press Escape
heard "О программе... $button"
press F10
heard 'Насколько вы довольны жизнью?'
press Up
heard 'Выход'
press Return
ended() { ! kill -0 "$pid" 2>/dev/null; }
within 10 ended || { echo "FAIL: the program did not end" >&2; exit 1; }
status=0
wait "$pid" || status=$?
expect "$status" 0
echo "1 passed, 0 failed"
