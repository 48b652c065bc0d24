#!/bin/bash
# Start-up of the Windows build under Wine, to the first painted frame on the real windows
# platform: bench_kalinora (the program's own start-up) against bench_bare (a bare Qt window
# built the same way), whole processes timed in alternated rounds, medians. Builds nothing:
# `make bench-windows` builds them first. Run on an X display.
# Usage: windows/bench-wine.sh BUILD_DIR [ROUNDS]
set -euo pipefail
dir=$(cd "$1" && pwd)
rounds=${2:-11}
run=$dir/wine-run.sh
work=$(mktemp -d)
trap '"$run" --end; rm -rf "$work"' EXIT

export KALINORA_EXIT_AFTER_FIRST_FRAME=1 QT_QPA_PLATFORM=windows
"$run" --new-prefix > /dev/null 2>&1
# Once each, unmeasured: the first start of a program reads its DLLs from disk.
for p in bare kalinora; do "$run" "$dir/bench_$p.exe"; done

echo "Timing $rounds alternated rounds of bare and kalinora under Wine..."
for _ in $(seq "$rounds"); do
    for p in bare kalinora; do
        start=$(date +%s%N)
        "$run" "$dir/bench_$p.exe"
        echo "$p $((($(date +%s%N) - start) / 1000))" >> "$work/times"
    done
done

median() { grep "^$1 " "$work/times" | cut -d' ' -f2 | sort -n | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m / 1000 }'; }
range() { grep "^$1 " "$work/times" | cut -d' ' -f2 | sort -n | awk 'NR == 1 { lo = $1 }
    { hi = $1 } END { printf "%.1f-%.1f", lo / 1000, hi / 1000 }'; }
bare=$(median bare)
kalinora=$(median kalinora)
printf '%-20s %10s %16s\n' "first frame" "time, ms" "min-max"
printf '%-20s %10.1f %16s\n' "bare" "$bare" "$(range bare)"
printf '%-20s %10.1f %16s\n' "kalinora" "$kalinora" "$(range kalinora)"
printf '%-20s %10.2f\n' "kalinora / bare" "$(echo "$kalinora / $bare" | bc -l)"
