#!/bin/bash
# The installer under Wine, on an X display with no window manager (Wine frames and places the
# windows itself): a silent install lays out the program, its Start-menu shortcut and its entry
# in Apps & Features; the installed program shows its main window, opens the first test from
# the menu, is answered to the result with the keyboard and ends with success from its menu;
# a silent uninstall then takes away everything the install made.
# Usage: installer-test.sh WINE_RUN WINEPREFIX INSTALLER VERSION
set -euo pipefail
run=$1
prefix=$2
installer=$3
version=$4

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kalinora'
folder="$prefix/drive_c/Program Files/kalinora"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Калинора.lnk"
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Polls for a condition (a command) for up to $1 seconds.
within() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}
# The uninstall entry as text, or nothing when there is none.
entry() {
    rm -f "$work/entry.reg"
    "$run" reg export "$key" "Z:$work/entry.reg" /y > /dev/null 2>&1 || true
    [ -f "$work/entry.reg" ] && iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r'
}

# --- Install ---
"$run" "$installer" /S
for file in kalinora.exe kalinora.hlp Qt6Core.dll platforms/qwindows.dll uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry > "$work/installed"
for value in '"DisplayName"="Калинора"' '"Publisher"="Светоч"' \
             '"DisplayVersion"="'"$version"'"' \
             '"UninstallString"="\"C:\\Program Files\\kalinora\\uninstall.exe\""' \
             '"DisplayIcon"="C:\\Program Files\\kalinora\\kalinora.exe,0"'; do
    grep -qxF "$value" "$work/installed" || { cat "$work/installed"; fail "no $value"; }
done

# --- The installed program on the real windows platform ---
# The id of the visible window titled exactly $1.
window() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
wait_window() {
    within 30 window "$1" > /dev/null || fail "no window titled '$1'"
    window "$1"
}
title() { LC_ALL=C.UTF-8 xprop -id "$1" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//' -e 's/\\"/"/g'; }
# No window manager hands out the focus: give it by hand, and wait until the window has it.
focused() {
    timeout 2 xdotool windowfocus --sync "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
keys() {
    within 10 focused "$1" || fail "window $1 does not take the focus"
    shift
    xdotool key --delay 100 "$@"
}
picture() { xwd -silent -id "$1" | md5sum; }
changed() { [ "$(picture "$1")" != "$2" ]; }

"$run" 'C:\Program Files\kalinora\kalinora.exe' &
pid=$!
main_title='Сборник психологических тестов "Калинора".'
main=$(wait_window "$main_title")
[ "$(title "$main")" = "$main_title" ] || fail "main window caption: $(title "$main")"

keys "$main" F10 Return
test_title='Психологический тест "Насколько вы довольны жизнью?"'
test=$(wait_window "$test_title")
# Fifteen questions: each «Да» shows the next one, the last the result.
for n in $(seq 15); do
    before=$(picture "$test")
    keys "$test" y
    within 10 changed "$test" "$before" || fail "answer $n changed nothing on screen"
done
keys "$test" Escape
main=$(wait_window "$main_title")
# "Выход", the last item of the first menu.
keys "$main" F10 Up Return
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"

# --- Uninstall ---
# The uninstaller copies itself elsewhere and runs from there, so its first process returns
# at once: wait for what it removes.
"$run" 'C:\Program Files\kalinora\uninstall.exe' /S
gone() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ]; }
within 60 gone || fail "left behind: $(find "$folder" "$shortcut" 2>/dev/null | head -5)"
[ -z "$(entry)" ] || fail "the Apps & Features entry is still there"
echo "installed, ran, answered a test to its result, uninstalled: nothing left behind"
