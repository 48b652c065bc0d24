#!/bin/bash
# The folders are floors: common/ (what every window uses) below quiz/ (the questionnaires) below
# app/ (the program's top). A file may include the headers of its own floor and those below,
# never one above.
set -euo pipefail
src=$1
headers() { (cd "$src/$1" && ls -- *.h); }
failed=0
check() {
    local floor=$1
    shift
    for above in "$@"; do
        for header in $(headers "$above"); do
            if grep -n "#include \"$header\"" "$src/$floor"/*.{h,cpp} 2>/dev/null; then
                echo "FAIL: $floor/ includes $above/$header" >&2
                failed=1
            fi
        done
    done
}
check common quiz app
check quiz app
exit $failed
