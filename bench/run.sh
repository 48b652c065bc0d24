#!/bin/sh
# The start-up and answer figures of docs/performance.md. Builds nothing: `make
# bench` builds the programs first. Usage: bench/run.sh BUILD_DIR [ROUNDS]
#
# Start-up: four programs, each ending right after its first painted frame: a bare Qt window,
# the main window's form with Qt's default font (static), the same form with the program's
# fonts and texts (form, the baseline start-up is held to), and the program. Timed as whole
# processes in alternated rounds (medians), with their peak RSS; then each once under callgrind,
# whose instruction counts are repeatable where times are not. All of it twice: on Qt's
# offscreen platform, and on a virtual X display (Xvfb, the xcb platform), where windows are
# really made and their icons sent. One answer: bench_answer's QBENCHMARK blocks under
# callgrind, averaged over 200 answers. F1: the help viewer opening from the main window
# (bench_help) against a plain QTextBrowser given the same file (bench_help_plain), each counted
# by callgrind from the asking to the settled window, offscreen (bench/helpframe.h); and F1 from
# the key press to the viewer's final frame on Xvfb under openbox, for help files Qt is slow on,
# valid ones and random ones, against the program's own help (bench/helpkeys.py).
set -eu

programs="bare static form kalinora"

# bench/run.sh --startup DIR ROUNDS OUT: the start-up figures on the current platform, into OUT.
if [ "$1" = --startup ]; then
    dir=$2 rounds=$3 out=$4
    bench() { case $1 in form) echo "$dir/bench_static_same" ;; *) echo "$dir/bench_$1" ;; esac; }
    args=
    for p in $programs; do args="$args $p=$(bench $p)"; done
    # shellcheck disable=SC2086 # one word per program
    "$dir/bench_runner" "$rounds" $args > "$out.times"
    for p in $programs; do
        valgrind --tool=callgrind --callgrind-out-file="$out.$p.callgrind" "$(bench $p)" \
            > /dev/null 2>&1
        printf '%s %s\n' "$p" "$(sed -n 's/^summary: //p' "$out.$p.callgrind")" >> "$out.instructions"
    done
    exit 0
fi

dir=$(cd "$1" && pwd)/bench
rounds=${2:-21}
answers=200

export KALINORA_EXIT_AFTER_FIRST_FRAME=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt wants a private runtime folder; a machine with no login session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

echo "Start-up, offscreen: $rounds alternated rounds of $programs, then callgrind..."
QT_QPA_PLATFORM=offscreen "$0" --startup "$dir" "$rounds" "$work/offscreen"
echo "Start-up, Xvfb: $rounds alternated rounds of $programs, then callgrind..."
QT_QPA_PLATFORM=xcb xvfb-run -a "$0" --startup "$dir" "$rounds" "$work/xvfb"

echo "Counting instructions per answer (callgrind, $answers answers)..."
# QtTest starts valgrind itself, and leaves its files in the current folder.
(cd "$work" && QT_QPA_PLATFORM=offscreen "$dir/bench_answer" -callgrind -iterations "$answers") \
    > "$work/answer" 2>&1 || {
    cat "$work/answer"
    exit 1
}

echo "Counting F1 against a plain QTextBrowser (callgrind)..."
for p in help help_plain; do
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --instr-atstart=no \
        --callgrind-out-file="$work/$p.callgrind" "$dir/bench_$p" > "$work/$p.log" 2>&1 || {
        cat "$work/$p.log"
        exit 1
    }
    # Only what lies between the program's own start and stop is counted: the totals line.
    printf '%s %s\n' "$p" "$(sed -n 's/^totals: //p' "$work/$p.callgrind")" >> "$work/f1"
done

echo "F1 from the key press, on Xvfb under openbox, for hostile and valid help files..."
here=$(cd "$(dirname "$0")" && pwd)
"$here/../autotests/xvfb.sh" "$here/../autotests/openbox.sh" python3 "$here/helpkeys.py" \
    "$dir/../kalinora" "$dir/../kalinora.hlp" --rounds 5 > "$work/helpkeys" 2>&1 || {
    cat "$work/helpkeys"
    exit 1
}

for platform in offscreen xvfb; do
    echo
    awk -v platform="$platform" '
        FILENAME ~ /times$/ { ms[$1] = $2; lo[$1] = $3; hi[$1] = $4; rss[$1] = $5; next }
        { ir[$1] = $2 }
        END {
            printf "%-20s %14s %16s %14s\n", "first frame, " platform, "time, ms", "instructions",
                   "peak RSS, KiB"
            split("bare static form kalinora", names, " ")
            for (i = 1; i <= 4; i++) {
                n = names[i]
                printf "%-20s %5.1f (%4.1f-%5.1f) %16d %14d\n", n, ms[n], lo[n], hi[n], ir[n], rss[n]
            }
            printf "%-20s %14.2f %16.3f %14.3f   target: 1.10 instructions offscreen\n", "kalinora / form",
                   ms["kalinora"] / ms["form"], ir["kalinora"] / ir["form"],
                   rss["kalinora"] / rss["form"]
            printf "%-20s %14.2f %16.3f %14.3f\n", "form / static",
                   ms["form"] / ms["static"], ir["form"] / ir["static"], rss["form"] / rss["static"]
            printf "%-20s %14.2f %16.3f %14.3f\n", "static / bare",
                   ms["static"] / ms["bare"], ir["static"] / ir["bare"], rss["static"] / rss["bare"]
        }
    ' "$work/$platform.times" "$work/$platform.instructions"
done

echo
awk '
    /^RESULT/ { sub(/.*::/, ""); sub(/\(\).*/, ""); name = $0; next }
    /instruction reads per iteration/ { gsub(/,/, "", $1); per[name] = $1 }
    END {
        printf "%-28s %16s\n", "one answer", "instructions"
        printf "%-28s %16d\n", "kalinora", per["answer"]
        printf "%-28s %16d\n", "repaint-only", per["repaintOnly"]
        printf "%-28s %16d\n", "repaint-only, status panels", per["repaintOnlyWithPanels"]
        printf "%-28s %16.3f   target: 1.30\n", "kalinora / repaint-only",
               per["answer"] / per["repaintOnly"]
        printf "%-28s %16.3f\n", "kalinora / with panels", per["answer"] / per["repaintOnlyWithPanels"]
    }
' "$work/answer"

echo
awk '
    { ir[$1] = $2 }
    END {
        printf "%-28s %16s\n", "F1, offscreen", "instructions"
        printf "%-28s %16d\n", "kalinora", ir["help"]
        printf "%-28s %16d\n", "plain QTextBrowser", ir["help_plain"]
        printf "%-28s %16.3f   target: 1.05\n", "kalinora / plain", ir["help"] / ir["help_plain"]
    }
' "$work/f1"

echo
cat "$work/helpkeys"
