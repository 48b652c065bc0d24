#!/bin/sh
# Packaging checks run by CTest: packaging.sh CHECK BUILD_DIR SOURCE_DIR APP_ID VERSION
#   desktop   the desktop entry passes desktop-file-validate without a word
#   metainfo  the AppStream metainfo passes appstreamcli, pedantic, with no error, warning or
#             pedantic note, and names a default screenshot
#   install   `cmake --install` into a temporary prefix lays out every file, the licence, the
#             changelog and the manual page included, and the page reads as it should; the
#             changelog, the manual page and the metainfo are of VERSION, the project's
#   options   --help, --version and a command line not understood, answered without a window
#   deb       the .deb holds what it must, depends on what it needs, and lintian finds no
#             error or warning in it
set -eu
check=$1 build=$2 src=$3 id=$4 version=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
docs="share/doc/kalinora/copyright share/doc/kalinora/changelog.gz share/man/man1/kalinora.1.gz"

# Runs the program with what follows as its arguments, on no display at all: anything that
# tried to open a window would fail. Sets out, err and status.
run() {
    set +e
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp" \
              "$build/kalinora" "$@" 2>"$tmp/err")
    status=$?
    set -e
    err=$(cat "$tmp/err")
}

case $check in
desktop)
    out=$(desktop-file-validate "$src/resources/$id.desktop" 2>&1) || fail "$out"
    [ -z "$out" ] || fail "$out"
    ;;
metainfo)
    metainfo=$build/$id.metainfo.xml
    out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "$out"
    ! printf '%s\n' "$out" | grep -E '^[EWP]:' || fail "appstreamcli has errors, warnings or notes"
    grep -q '<screenshot type="default">' "$metainfo" ||
        fail "the metainfo has no default screenshot"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    ;;
install)
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$build" --prefix "$prefix" >/dev/null
    [ -x "$prefix/bin/kalinora" ] || fail "no executable bin/kalinora"
    for file in $docs share/kalinora/kalinora.hlp share/applications/$id.desktop \
                share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
                $(for n in 16 24 32 48 64 128 256; do echo share/icons/hicolor/${n}x$n/apps/$id.png; done)
    do
        [ -s "$prefix/$file" ] || fail "not installed: $file"
    done
    desktop=$prefix/share/applications/$id.desktop
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    title=$(sed -n 's/.*AppTitle\[\] = u"\(.*\)";.*/\1/p' "$src/common/identity.h")
    name=$(sed -n 's/^Name\[ru\]=//p' "$desktop")
    [ -n "$title" ] && [ "$name" = "$title" ] || fail "Name[ru]=$name, the program's title is $title"

    # The licence as Debian reads it, the same as the metainfo's; the changelog of this version.
    copyright=$prefix/share/doc/kalinora/copyright
    head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not in Debian's machine-readable format"
    grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file's licence is not GPL-3+"
    metainfo=$prefix/share/metainfo/$id.metainfo.xml
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "the metainfo's licence is not GPL-3.0-or-later"
    cmp -s "$src/COPYING" /usr/share/common-licenses/GPL-3 || fail "COPYING is not the GPL-3 text"
    changed=$(dpkg-parsechangelog -l "$prefix/share/doc/kalinora/changelog.gz" -S Version) ||
        fail "the changelog does not parse"
    [ "$changed" = "$version" ] || fail "the changelog's last version is $changed, not $version"
    # The metainfo's newest release and the manual page's title line: this version, dated as
    # its changelog entry is (the day as written there: "Tue, 15 Dec 2026 12:00:00 +0000").
    # shellcheck disable=SC2046
    set -- $(dpkg-parsechangelog -l "$prefix/share/doc/kalinora/changelog.gz" -S Date)
    released=$(LC_ALL=C date -u -d "$2 $3 $4" +%F)
    release=$(grep -m1 -o '<release [^>]*>' "$metainfo")
    [ "$release" = "<release version=\"$version\" date=\"$released\"/>" ] ||
        fail "the metainfo's newest release: $release, not $version of $released"
    title=$(gzip -dc "$prefix/share/man/man1/kalinora.1.gz" | grep -m1 '^\.TH ')
    [ "$title" = ".TH KALINORA 1 $released \"kalinora $version\" \"Пользовательские команды\"" ] ||
        fail "the manual page's title line: $title"
    ! readelf -S "$prefix/bin/kalinora" | grep -q '\.comment' || fail "a .comment section"

    # The manual page renders without a complaint, and documents what the user can set.
    page=$prefix/share/man/man1/kalinora.1.gz
    warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null)
    for word in --help --version ../share/kalinora XDG_DATA_HOME XDG_DATA_DIRS QT_QPA_PLATFORM \
                WAYLAND_DISPLAY QT_SCALE_FACTOR kalinora.hlp; do
        printf '%s\n' "$text" | grep -qF -- "$word" || fail "the manual page does not mention $word"
    done
    ;;
options)
    tmp=$(mktemp -d)
    chmod 700 "$tmp"
    trap 'rm -rf "$tmp"' EXIT
    for option in --help -h; do
        run "$option"
        [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$option: status $status, said $err"
        case $out in Использование:*--version*) ;; *) fail "$option printed: $out" ;; esac
    done
    for option in --version -v; do
        run "$option"
        [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$option: status $status, said $err"
        case $out in "kalinora $version"*GPL*) ;; *) fail "$option printed: $out" ;; esac
    done
    # Read in order, as GNU programs read theirs: the first of --help and --version answers, an
    # option before it that no one takes is refused; long options may be shortened; words that
    # are no options count only once the options are read.
    while IFS='|' read -r line answer; do
        # shellcheck disable=SC2086
        run $line
        [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$line: status $status, said $err"
        case $answer in
        help) case $out in Использование:*) ;; *) fail "$line printed: $out" ;; esac ;;
        version) case $out in "kalinora $version"*) ;; *) fail "$line printed: $out" ;; esac ;;
        esac
    done <<'LINES'
--help --version|help
--version --help|version
--version --bogus|version
--version extra|version
extra --vers|version
--he|help
-style Fusion -h|help
LINES
    # What neither the program nor Qt takes is refused, named, before any display is sought;
    # Qt's own options pass, whichever way they are written, but not without the value they
    # need; after "--" every word is the program's, which takes none.
    while IFS='|' read -r line what; do
        # shellcheck disable=SC2086
        run $line
        [ "$status" -eq 2 ] && [ -z "$out" ] || fail "$line: status $status, printed $out"
        [ "$err" = "kalinora: $what
Список параметров: kalinora --help" ] || fail "$line: said $err"
    done <<'LINES'
--bogus|неизвестный параметр «--bogus»
--bogus --help|неизвестный параметр «--bogus»
-platform offscreen --bogus|неизвестный параметр «--bogus»
-style Fusion --bogus|неизвестный параметр «--bogus»
--style=Fusion -reverse -display :1 -nograb --bogus|неизвестный параметр «--bogus»
-x|неизвестный параметр «-x»
-- --|лишний аргумент «--»
stray|лишний аргумент «stray»
stray --bogus|неизвестный параметр «--bogus»
-|лишний аргумент «-»
-- --help|лишний аргумент «--help»
-reverse -- -reverse|лишний аргумент «-reverse»
-platform|параметру «-platform» нужно значение
-reverse --style|параметру «--style» нужно значение
LINES
    # Qt's options alone, with a "--" closing the line or not: taken, and the program goes on
    # to seek its display.
    for end in "" --; do
        run -style Fusion -qwindowtitle "Калинора" -reverse $end
        [ "$status" -eq 1 ] && [ -z "$out" ] || fail "Qt's options $end: status $status, printed $out"
        case $err in "kalinora: не удаётся открыть окно: нет доступного дисплея"*) ;;
            *) fail "Qt's options $end: said $err" ;; esac
    done
    echo "1 passed, 0 failed"
    ;;
deb)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$tmp/cpack.log")"
    deb=$(ls "$tmp"/kalinora_*.deb)
    contents=$(dpkg-deb -c "$deb")
    for file in $docs; do
        printf '%s\n' "$contents" | grep -q " ./usr/$file\$" || fail "not in the .deb: $file"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in qt6-translations-l10n fonts-liberation2; do
        printf '%s\n' "$depends" | grep -qw "$package" || fail "does not depend on $package: $depends"
    done
    # Built against Qt's private side, it takes exactly the Qt it was built with, by the ABI
    # that this release's Qt Core package provides.
    core=$(dpkg-query -S "$(readlink -f /usr/lib/*/libQt6Core.so.6)" | sed 's/: .*//')
    abi=$(dpkg-query -W -f='${Provides}' "$core" | grep -oE 'qt6-base(-private)?-abi \(= [^)]+\)')
    [ -n "$abi" ] || fail "$core provides no Qt ABI"
    printf '%s\n' "$depends" | grep -qF "$abi" || fail "does not take $abi: $depends"
    [ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "does not recommend qt6-wayland"
    # lintian's errors and warnings, and the hardening and stripping it reports as information.
    report=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    printf '%s\n' "$report"
    ! printf '%s\n' "$report" | grep -E '^[EW]: |hardening-|unneeded-section' ||
        fail "lintian has errors or warnings"
    ;;
*)
    fail "unknown check: $check"
    ;;
esac
