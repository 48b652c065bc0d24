#!/bin/sh
# The start-up and answer figures of the README's Performance section. Builds nothing: `make
# bench` builds the programs first. Usage: bench/run.sh BUILD_DIR [ROUNDS]
#
# Start-up: three programs, each ending right after its first painted frame: a bare Qt window,
# the main window's form with no program around it, and the program. Timed as whole processes
# in alternated rounds (medians), with their peak RSS; then each once under callgrind, whose
# instruction counts are repeatable where times are not. One answer: bench_answer's QBENCHMARK
# blocks under callgrind, averaged over 200 answers.
set -eu

dir=$(cd "$1" && pwd)/bench
rounds=${2:-21}
answers=200

export QT_QPA_PLATFORM=offscreen KALINORA_EXIT_AFTER_FIRST_FRAME=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt wants a private runtime folder; a machine with no login session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

echo "Timing $rounds alternated rounds of bare, static and kalinora..."
"$dir/bench_runner" "$rounds" bare="$dir/bench_bare" static="$dir/bench_static" \
    kalinora="$dir/bench_kalinora" > "$work/times"

echo "Counting instructions to the first frame (callgrind)..."
for p in bare static kalinora; do
    valgrind --tool=callgrind --callgrind-out-file="$work/$p.callgrind" "$dir/bench_$p" \
        > /dev/null 2>&1
    printf '%s %s\n' "$p" "$(sed -n 's/^summary: //p' "$work/$p.callgrind")" >> "$work/instructions"
done

echo "Counting instructions per answer (callgrind, $answers answers)..."
# QtTest starts valgrind itself, and leaves its files in the current folder.
(cd "$work" && "$dir/bench_answer" -callgrind -iterations "$answers") > "$work/answer" 2>&1 || {
    cat "$work/answer"
    exit 1
}

echo
awk -v answers="$work/answer" '
    FILENAME ~ /times$/ { ms[$1] = $2; lo[$1] = $3; hi[$1] = $4; rss[$1] = $5; next }
    { ir[$1] = $2 }
    END {
        printf "%-20s %14s %16s %14s\n", "first frame", "time, ms", "instructions", "peak RSS, KiB"
        split("bare static kalinora", names, " ")
        for (i = 1; i <= 3; i++) {
            n = names[i]
            printf "%-20s %5.1f (%4.1f-%5.1f) %16d %14d\n", n, ms[n], lo[n], hi[n], ir[n], rss[n]
        }
        printf "%-20s %14.2f %16.3f %14.3f   targets: -, 1.10, 1.05\n", "kalinora / static",
               ms["kalinora"] / ms["static"], ir["kalinora"] / ir["static"],
               rss["kalinora"] / rss["static"]
        printf "%-20s %14.2f %16.3f %14.3f\n", "static / bare",
               ms["static"] / ms["bare"], ir["static"] / ir["bare"], rss["static"] / rss["bare"]

        while ((getline line < answers) > 0) {
            if (line ~ /^RESULT/) {
                sub(/.*::/, "", line); sub(/\(\).*/, "", line); name = line
            } else if (line ~ /instruction reads per iteration/) {
                split(line, f, " "); gsub(/,/, "", f[1]); per[name] = f[1]
            }
        }
        printf "\n%-28s %16s\n", "one answer", "instructions"
        printf "%-28s %16d\n", "kalinora", per["answer"]
        printf "%-28s %16d\n", "repaint-only", per["repaintOnly"]
        printf "%-28s %16d\n", "repaint-only, status panels", per["repaintOnlyWithPanels"]
        printf "%-28s %16.3f   target: 1.2\n", "kalinora / repaint-only",
               per["answer"] / per["repaintOnly"]
        printf "%-28s %16.3f\n", "kalinora / with panels", per["answer"] / per["repaintOnlyWithPanels"]
    }
' "$work/times" "$work/instructions"
