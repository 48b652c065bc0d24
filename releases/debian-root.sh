#!/usr/bin/env bash
# Runs a command in a Debian root of another release, kept between runs:
#   releases/debian-root.sh SUITE ROOT PACKAGES COMMAND...
# The first run makes ROOT with mmdebstrap from the Debian mirror this machine's APT uses, with
# PACKAGES (space-separated) installed. The checkout, and shared/ beside it when there, are seen
# inside at the same paths; the command runs in the checkout as root, in namespaces of its own,
# so that whatever it leaves running (X servers, buses, printers) ends with it.
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 SUITE ROOT PACKAGES COMMAND..." >&2; exit 2; }
suite=$1 root=$2 packages=$3
shift 3
checkout=$(pwd -P)
shared=$(cd "$checkout/.." && pwd -P)/shared

# The URI of the Debian archive (and of its security archive) that APT here reads its own
# release from.
mirror() {
    local own
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk -v release="$own$1" '$2 == release { print $1; exit }'
}

if [ ! -e "$root/.kalinora-root" ]; then
    archive=$(mirror "") security=$(mirror -security)
    [ -n "$archive" ] || { echo "no Debian mirror found in APT's lists (apt-get update?)" >&2; exit 1; }
    sources=("deb $archive $suite main" "deb $archive $suite-updates main")
    [ -z "$security" ] || sources+=("deb $security $suite-security main")
    echo "Making a Debian $suite root in $root from $archive"
    start=$(date +%s)
    rm -rf "$root.new"
    mkdir -p "$(dirname "$root")"
    mmdebstrap --variant=important --include="make,git,${packages// /,}" "$suite" "$root.new" \
        "${sources[@]}"
    rm -rf "$root" && mv "$root.new" "$root"
    touch "$root/.kalinora-root"
    echo "Made in $(($(date +%s) - start)) s"
fi

# Inside, a private mount table and process tree: /proc, /sys, /dev and the checkout bound in,
# the host's name servers for APT, and a clean environment.
exec unshare --mount --pid --fork --kill-child --propagation private \
    env ROOT="$root" CHECKOUT="$checkout" SHARED="$shared" bash -euc '
    mount -t proc proc "$ROOT/proc"
    mount --rbind /sys "$ROOT/sys"
    mount --rbind /dev "$ROOT/dev"
    mount -t tmpfs tmpfs "$ROOT/tmp"
    mount -t tmpfs tmpfs "$ROOT/run"
    mkdir -p "$ROOT$CHECKOUT"
    mount --bind "$CHECKOUT" "$ROOT$CHECKOUT"
    if [ -d "$SHARED" ]; then
        mkdir -p "$ROOT$SHARED"
        mount --bind -o ro "$SHARED" "$ROOT$SHARED"
    fi
    cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"
    exec chroot "$ROOT" env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        sh -c "cd \"\$0\" && exec \"\$@\"" "$CHECKOUT" "$@"
' bash "$@"
