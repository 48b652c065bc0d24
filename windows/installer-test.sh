#!/bin/bash
# The installer under Wine, on an X display with no window manager (Wine frames and places the
# windows itself), as an administrator uses it:
# - a silent install into a folder of its own (/D=, with a space) lays out the program, its
#   licence, its Start-menu shortcut (starting in that folder) and its entry in Apps & Features
#   (with its size); the version reads the same in the program, the installer and the entry;
#   the installer is DPI-aware;
# - the installed program shows its main window and its first test in fixed frames; while it
#   runs, installing again and uninstalling (with or without _?=) both fail with exit code 2 and
#   change nothing;
# - the program answers the test to its result with the keyboard and ends with success;
# - installing again, asked for another folder, upgrades the install where it is;
# - another copy's uninstaller leaves the install's shortcut and entry alone;
# - the silent uninstall, called as the entry says (without _?=), waits for its work and ends
#   with success, having taken away everything the install made and left nothing in the temporary
#   folder; a quoted /D= then installs where it says.
# Usage: installer-test.sh WINE_RUN WINEPREFIX INSTALLER VERSION
set -euo pipefail
run=$1
prefix=$2
installer=$3
version=$4

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kalinora'
target='C:\Psych Tests\Kalinora'
folder="$prefix/drive_c/Psych Tests/Kalinora"
default_folder="$prefix/drive_c/Program Files/kalinora"
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Калинора.lnk"
# What a run that found the program running ends with.
running_status=2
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
# Runs a Windows command line as written, through cmd: Wine would quote each argument that
# holds a space, and NSIS reads /D= and _?= only unquoted. Prints nothing; returns its status.
command_line() {
    printf '%s\r\nexit /b %%errorlevel%%\r\n' "$1" > "$work/run.bat"
    "$run" cmd /c "Z:${work//\//\\}\\run.bat" > /dev/null 2>&1
}
# The silent uninstall as the entry gives it, for deployment tools.
quiet_uninstall() {
    entry | sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' | sed 's/\\"/"/g; s/\\\\/\\/g'
}
# What an install is made of: every file of it with its checksum, the shortcut, the entry.
state() {
    (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 md5sum)
    strings -el "$shortcut"  # what it points to (its bytes also hold the program's file times)
    entry
}
# The values of the version strings (file and product) in a Windows program's resources.
versions() {
    strings -el "$1" | grep -A1 -x -e FileVersion -e ProductVersion |
        grep -v -x -e FileVersion -e ProductVersion -e --
}

# --- Install, into a folder of its own ---
command_line "Z:${installer//\//\\} /S /D=$target" || fail "the install ended with status $?"
for file in kalinora.exe kalinora.hlp COPYING.txt Qt6Core.dll Qt6PrintSupport.dll \
            platforms/qwindows.dll uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ ! -e "$default_folder" ] || fail "/D= was not followed: $default_folder made"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
# Its working folder is the program's.
strings -el "$shortcut" | grep -qxF "$target" || fail "the shortcut does not start in $target"
entry > "$work/installed"
for value in '"DisplayName"="Калинора"' '"Publisher"="Светоч"' \
             '"DisplayVersion"="'"$version"'"' \
             '"InstallLocation"="C:\\Psych Tests\\Kalinora"' \
             '"UninstallString"="\"C:\\Psych Tests\\Kalinora\\uninstall.exe\""' \
             '"DisplayIcon"="C:\\Psych Tests\\Kalinora\\kalinora.exe,0"'; do
    grep -qxF "$value" "$work/installed" || { cat "$work/installed"; fail "no $value"; }
done
# Apps & Features shows the size in KiB: the folder's, give or take a tenth.
size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)$/\1/p' "$work/installed")
[ -n "$size" ] || fail "no EstimatedSize"
size=$((16#$size))
actual=$(du -sk --apparent-size "$folder" | cut -f1)
[ $((size * 10)) -ge $((actual * 9)) ] && [ $((size * 10)) -le $((actual * 11)) ] ||
    fail "EstimatedSize $size KiB, the folder holds $actual KiB"
for program in "$folder/kalinora.exe" "$installer"; do
    [ "$(versions "$program" | sort -u)" = "$version" ] ||
        fail "$(basename "$program") gives its version as: $(versions "$program" | tr '\n' ' ')"
done
grep -qaE '<dpiAware[^>]*>true</dpiAware>' "$installer" || fail "the installer is not DPI-aware"
installed=$(state)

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
# A fixed frame: the window manager is told the least and the most size, and they are one.
fixed_frame() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    local least most
    least=$(echo "$hints" | sed -n 's/.*minimum size: //p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: //p')
    [ -n "$least" ] && [ "$least" = "$most" ] || fail "window '$2' can be resized: $hints"
}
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

"$run" "$target\\kalinora.exe" &
pid=$!
main_title='Сборник психологических тестов "Калинора".'
main=$(wait_window "$main_title")
[ "$(title "$main")" = "$main_title" ] || fail "main window caption: $(title "$main")"
fixed_frame "$main" "$main_title"

# --- While it runs, neither an install nor an uninstall touches it ---
# Files that differ from the installer's, as an older version's would: the first the installer
# writes and the help file, which the running program does not hold open.
for file in COPYING.txt kalinora.hlp; do
    echo 'an older version' > "$folder/$file"
done
old=$(state)
status=0
"$run" "$installer" /S || status=$?
[ "$status" = "$running_status" ] || fail "installing over the running program ended with $status"
[ "$(state)" = "$old" ] || fail "installing over the running program changed the install"
# The uninstaller, called as deployment tools call it (the entry's QuietUninstallString) and as
# NSIS documents running it where it lies (_?=), waits for its work and says it was refused.
for call in "$(quiet_uninstall)" "\"$target\\uninstall.exe\" /S _?=$target"; do
    status=0
    command_line "$call" || status=$?
    [ "$status" = "$running_status" ] || fail "$call over the running program ended with $status"
    [ "$(state)" = "$old" ] || fail "$call over the running program changed the install"
done

keys "$main" F10 Return
test_title='Психологический тест "Насколько вы довольны жизнью?"'
test=$(wait_window "$test_title")
fixed_frame "$test" "$test_title"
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

# --- Upgrade: an installer from elsewhere, asked for another folder, upgrades in place ---
mkdir -p "$prefix/drive_c/users/Public/Downloads"
cp "$installer" "$prefix/drive_c/users/Public/Downloads/"
"$run" "C:\\users\\Public\\Downloads\\$(basename "$installer")" /S '/D=C:\Elsewhere\Kalinora' ||
    fail "the upgrade ended with status $?"
[ ! -e "$prefix/drive_c/Elsewhere" ] || fail "the upgrade made a second install"
[ ! -e "$default_folder" ] || fail "the upgrade made a second install in Program Files"
[ "$(state)" = "$installed" ] || fail "the upgrade did not renew the install: $(state | head -3)"

# --- Another copy's uninstaller removes that copy, and nothing of the install ---
copy="$prefix/drive_c/Psych Tests/Copy"
cp -r "$folder" "$copy"
command_line "\"C:\\Psych Tests\\Copy\\uninstall.exe\" /S _?=C:\\Psych Tests\\Copy" ||
    fail "the copy's uninstaller ended with status $?"
[ ! -e "$copy/kalinora.exe" ] || fail "the copy's uninstaller left its program"
[ "$(state)" = "$installed" ] || fail "the copy's uninstaller changed the install"
rm -rf "$copy"

# --- Uninstall ---
# As deployment tools do: it ends once the program, its shortcut and entry are gone, with
# success. Its own file and the folder follow as it ends; nothing is left in the temporary folder
# but the copy that removed them, which goes at the next restart.
call=$(quiet_uninstall)
[ "$call" = "\"$target\\uninstall.exe\" /S" ] || fail "the QuietUninstallString is $call"
# What the temporary folders (Windows', the user's) hold.
temporaries() { find "$prefix/drive_c/windows" "$prefix/drive_c/users" -ipath '*/temp/*' | sort; }
temp_before=$(temporaries)
command_line "$call" || fail "the silent uninstall ended with status $?"
[ ! -e "$folder/kalinora.exe" ] && [ ! -e "$shortcut" ] ||
    fail "the silent uninstall ended before its work: $(find "$folder" "$shortcut" 2>/dev/null | head -5)"
[ -z "$(entry)" ] || fail "the Apps & Features entry is still there"
gone() { [ ! -e "$folder" ]; }
within 60 gone || fail "left behind: $(find "$folder" 2>/dev/null | head -5)"
# The copy that removed them is in the temporary folder, to go at the next restart: once it has
# asked for its file and its folder to go, restart Windows: every program ends, and it starts
# again (wineboot).
tidy=$(comm -13 <(echo "$temp_before") <(temporaries) | grep -i '/tidy\.exe$' | head -1) ||
    fail "no tidying copy found"
tidy_folder=$(basename "$(dirname "$tidy")")
asked() {
    [ "$("$run" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
          /v PendingFileRenameOperations 2>/dev/null | grep -o "$tidy_folder" | wc -l)" -ge 2 ]
}
within 60 asked || fail "$tidy is not to be removed at the next restart"
"$run" --end
"$run" wineboot -r > /dev/null 2>&1
"$run" --end
left=$(comm -13 <(echo "$temp_before") <(temporaries))
[ -z "$left" ] || fail "left in the temporary folder: $left"

# --- A quoted /D=, as Wine and PowerShell pass a folder with a space ---
"$run" "$installer" /S '/D=C:\Other Place\Kalinora' || fail "the install ended with status $?"
[ -f "$prefix/drive_c/Other Place/Kalinora/kalinora.exe" ] || fail "a quoted /D= was not followed"
entry | grep -qxF '"InstallLocation"="C:\\Other Place\\Kalinora"' || fail "not registered there"
command_line '"C:\Other Place\Kalinora\uninstall.exe" /S' || fail "the uninstall ended with status $?"
within 60 eval '[ ! -e "$prefix/drive_c/Other Place/Kalinora" ]' || fail "not uninstalled"
rmdir "$prefix/drive_c/Other Place"
echo "installed, refused to touch the running program, answered a test, upgraded in place," \
     "uninstalled: nothing left behind"
