#!/bin/sh
# Packaging checks run by CTest: packaging.sh CHECK BUILD_DIR SOURCE_DIR APP_ID
#   desktop   the desktop entry passes desktop-file-validate without a word
#   metainfo  the AppStream metainfo passes appstreamcli with no error or warning
#   install   `cmake --install` into a temporary prefix lays out every file
set -eu
check=$1 build=$2 src=$3 id=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

case $check in
desktop)
    out=$(desktop-file-validate "$src/resources/$id.desktop" 2>&1) || fail "$out"
    [ -z "$out" ] || fail "$out"
    ;;
metainfo)
    metainfo=$src/resources/$id.metainfo.xml
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "$out"
    ! printf '%s\n' "$out" | grep -E '^[EW]:' || fail "appstreamcli has errors or warnings"
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    ;;
install)
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$build" --prefix "$prefix" >/dev/null
    [ -x "$prefix/bin/kalinora" ] || fail "no executable bin/kalinora"
    for file in share/kalinora/kalinora.hlp share/applications/$id.desktop \
                share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
                $(for n in 16 24 32 48 64 128 256; do echo share/icons/hicolor/${n}x$n/apps/$id.png; done)
    do
        [ -s "$prefix/$file" ] || fail "not installed: $file"
    done
    desktop=$prefix/share/applications/$id.desktop
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
    title=$(sed -n 's/.*AppTitle\[\] = u"\(.*\)";.*/\1/p' "$src/app/identity.h")
    name=$(sed -n 's/^Name\[ru\]=//p' "$desktop")
    [ -n "$title" ] && [ "$name" = "$title" ] || fail "Name[ru]=$name, the program's title is $title"
    ;;
*)
    fail "unknown check: $check"
    ;;
esac
