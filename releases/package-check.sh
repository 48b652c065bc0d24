#!/usr/bin/env bash
# Installs the .deb built in BUILD on this system as a user would, with APT and its
# dependencies, starts the installed program on a virtual X display until its main window shows,
# and removes the package again. For a system that can be changed: the Debian 13 root, or a
# throw-away machine. Usage (as root, or through sudo): releases/package-check.sh BUILD
set -euo pipefail
build=$1
debs=("$build"/kalinora_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no .deb in $build (make package)" >&2; exit 1; }
deb=$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")

trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kalinora >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}, depends on ${Depends}' kalinora)"
[ "$(command -v kalinora)" = /usr/bin/kalinora ] || { echo "FAIL: kalinora is not /usr/bin/kalinora" >&2; exit 1; }
kalinora --version | head -1

# The installed program, from the desktop's search path, shows its main window.
# shellcheck disable=SC2016 # expanded on the display
"$(dirname "$0")/../autotests/xvfb.sh" sh -c '
    cd / && kalinora & pid=$!
    tries=0
    until xdotool search --onlyvisible --pid $pid --name "Сборник психологических тестов" >/dev/null; do
        kill -0 $pid 2>/dev/null || { echo "FAIL: the installed program ended" >&2; exit 1; }
        tries=$((tries + 1))
        [ $tries -lt 600 ] || { echo "FAIL: no main window" >&2; kill $pid; exit 1; }
        sleep 0.1
    done
    kill $pid
    echo "started: the main window shows"'
echo "1 passed, 0 failed"
