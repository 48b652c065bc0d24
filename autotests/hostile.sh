#!/bin/bash
# The program in unfriendly surroundings: no display at all, no such platform plugin, a Wayland
# session without Qt's Wayland plugin, no program to open links with, no help file, two copies
# started at once.
set -euo pipefail
exe=$1
case=$2

if [ "$case" = no-display ]; then
    # Before any X server: one clear line and a failure status, not a crash.
    set +e
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$exe" 2>&1)
    status=$?
    set -e
    [ "$status" -eq 1 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: said: $out" >&2; exit 1; }
    [ "$out" = 'kalinora: не удаётся открыть окно: нет доступного дисплея (DISPLAY="", WAYLAND_DISPLAY="")' ] ||
        { echo "FAIL: said: $out" >&2; exit 1; }
    echo "1 passed, 0 failed"
    exit 0
fi

if [ "$case" = no-platform-plugin ]; then
    # Another cause than a missing display is named as Qt names it.
    set +e
    out=$(QT_QPA_PLATFORM=nosuchplatform "$exe" 2>&1)
    status=$?
    set -e
    [ "$status" -eq 1 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: said: $out" >&2; exit 1; }
    case "$out" in "kalinora: не удаётся открыть окно: "*nosuchplatform*) ;;
        *) echo "FAIL: said: $out" >&2; exit 1 ;; esac
    case "$out" in *дисплея*) echo "FAIL: blamed the display: $out" >&2; exit 1 ;; esac
    echo "1 passed, 0 failed"
    exit 0
fi

if [ "$case" = no-wayland-plugin ]; then
    # A Wayland session, no X display, and a Qt that has only its X11 plugin (a copy of the
    # program whose qt.conf points at such a plugin folder): the line names the missing plugin
    # and the package that holds it.
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    mkdir -p "$dir/plugins/platforms"
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
    ln -s "$plugins/platforms/libqxcb.so" "$dir/plugins/platforms/"
    printf '[Paths]\nPlugins = %s/plugins\n' "$dir" >"$dir/qt.conf"
    cp "$exe" "$dir/"
    set +e
    out=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland \
              XDG_RUNTIME_DIR="$dir" "$dir/$(basename "$exe")" 2>&1)
    status=$?
    set -e
    [ "$status" -eq 1 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "FAIL: said: $out" >&2; exit 1; }
    [ "$out" = 'kalinora: не удаётся открыть окно: нет модуля Wayland для Qt (WAYLAND_DISPLAY="wayland-0"); установите пакет qt6-wayland' ] ||
        { echo "FAIL: said: $out" >&2; exit 1; }
    echo "1 passed, 0 failed"
    exit 0
fi

source "$(dirname "$0")/xsession.sh" "$@"

# The program still answers: its about box opens from the menu, and closes.
responsive() {
    local main
    main=$(window "$main_title" "$1")
    keys "$main" F10 Right Up Return
    about=$(window "О программе..." "$1")
    keys "$about" Return
}

case "$case" in
    no-link-opener)
        # No xdg-open or anything else on the PATH: a link is followed from the keyboard (the
        # last one in the tab chain, just before the first button); nothing opens, a message
        # says so, nothing hangs.
        start env PATH=/nonexistent
        main=$(window "$main_title")
        keys "$main" shift+Tab Return
        keys "$(window "Калинора.")" Return
        responsive "$pid"
        ;;
    no-help-file)
        # A copy of the program with no help file anywhere near it: F1 opens the viewer with
        # its explanation and the program carries on.
        dir=$(mktemp -d)
        trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$dir"' EXIT
        cp "$exe" "$dir/"
        exe="$dir/$(basename "$exe")"
        start env XDG_DATA_DIRS="$dir" XDG_DATA_HOME="$dir"
        main=$(window "$main_title")
        keys "$main" F1
        window "Справка: Калинора" >/dev/null
        responsive "$pid"
        ;;
    twice)
        start
        first=$pid
        start
        second=$pid
        window "$main_title" "$first" >/dev/null
        window "$main_title" "$second" >/dev/null
        # Ending one leaves the other running and answering.
        keys "$(window "$main_title" "$first")" F10 Up Return
        for _ in $(seq 50); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$first" 2>/dev/null; then echo "FAIL: the first copy did not end" >&2; exit 1; fi
        responsive "$second"
        ;;
    *)
        echo "unknown case $case" >&2
        exit 2
        ;;
esac
echo "1 passed, 0 failed"
