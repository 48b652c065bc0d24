#!/bin/bash
# Runs a command with a disk of 12 KB of its own: a tmpfs mounted in a private mount namespace
# (as root, or in a user namespace of the caller's where the system allows one), its path in
# KALINORA_SMALL_DISK. Where no namespace can be had, the test is skipped (status 77).
#   smalldisk.sh COMMAND ARGS...
set -euo pipefail
if [ "${1:-}" = --inside ]; then
    shift
    disk=$(mktemp -d)
    mount -t tmpfs -o size=12k,mode=0700 kalinora-small "$disk"
    KALINORA_SMALL_DISK=$disk "$@"
    exit
fi
namespace=(unshare --mount --propagation private)
[ "$(id -u)" = 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
if ! "${namespace[@]}" true 2>/dev/null; then
    echo "SKIP: no private mount namespace here" >&2
    exit 77
fi
exec "${namespace[@]}" "$0" --inside "$@"
