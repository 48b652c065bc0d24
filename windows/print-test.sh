#!/bin/bash
# The page of a finished run as the Windows build keeps it, under Wine, checked on the host with
# Linux's tools, which no Windows program can run there. Windows' print dialog opens only with a
# printer: the private CUPS queue of autotests/cups.sh, which Wine lists as one. Wine adds the
# printers it finds in CUPS to a prefix when a program loads its spooler (winspool), but only if
# no other program that has loaded it still runs there, and that one may have seen another CUPS
# or none: the tests that print have a Wine prefix of their own, in OUTDIR.
#
#   print-test.sh cancelled OUTDIR WINE_RUN TST_KEEPRESULT
#       Ctrl+P and Ctrl+S (tst_keepresult's cancelledDialogsChangeNothing): cancelled, the
#       dialogs change nothing, and nothing is printed.
#   print-test.sh saved OUTDIR WINE_RUN TST_PAGES
#       Each page of tst_pages' pdfReadsBack saved by Ctrl+S (savedForTheHost) into OUTDIR.
#   print-test.sh printed OUTDIR WINE_RUN TST_PAGES
#       A page printed by Ctrl+P and Windows' print dialog accepted (printedForTheHost): the
#       queue's PDF of it, in OUTDIR.
#
# Each page is read back as on Linux: its words in order (pdftotext), a sound file (qpdf
# --check), one page, every font embedded (pdffonts); a saved page also its size, A4, and the
# document's title and creator (pdfinfo). The platform is the caller's QT_QPA_PLATFORM. OUTDIR
# is emptied first.
set -euo pipefail
[ $# = 4 ] || { echo "usage: $0 cancelled|saved|printed OUTDIR WINE_RUN TEST_PROGRAM" >&2; exit 2; }
mode=$1
out=$2
run=$3
program=$4
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Reads back each page described in OUTDIR (NAME.json beside NAME.pdf); $1 is saved or printed.
read_back() {
    python3 - "$out" "$1" <<'PYTHON'
import json
import pathlib
import subprocess
import sys

out = pathlib.Path(sys.argv[1])
saved = sys.argv[2] == "saved"
# Russian texts in the report whatever the locale.
sys.stdout.reconfigure(encoding="utf-8")
sys.stderr.reconfigure(encoding="utf-8")
failures = []


def tool(*command):
    done = subprocess.run(command, capture_output=True, text=True, encoding="utf-8")
    return done.returncode, done.stdout + done.stderr


def words(text):
    """Words as the page reads, whatever the lines and spaces (figure spaces too) between."""
    return " ".join(text.replace("\u2007", " ").split())


pages = sorted(out.glob("*.json"))
if not pages:
    sys.exit(f"FAIL: no page described in {out}")
# The life test's page says what it is about, the score and the result.
life = "Насколько вы довольны жизнью?"
key_phrases = [life, "Очки: ", "Поздравляю, вы прошли тест"]
life_pages = 0
for described in pages:
    expected = json.loads(described.read_text(encoding="utf-8"))
    pdf = described.with_suffix(".pdf")
    name = f"{pdf.name} ({expected['row']})"
    if not pdf.is_file():
        failures.append(f"{name}: not there")
        continue
    # A printed page is read in the order it was drawn: the print system's filters may redraw
    # glyphs as pictures, and poppler's guess at columns then changes with the date on the page.
    status, text = tool("pdftotext", *([] if saved else ["-raw"]), "-enc", "UTF-8", str(pdf), "-")
    text = words(text)
    at = 0
    for piece in expected["pieces"]:
        found = text.find(words(piece), at)
        if found < 0:
            failures.append(f"{name}: not found in order: «{piece}»\n  in: {text[at:at + 400]}")
            break
        at = found + len(words(piece))
    if life in expected["title"]:
        life_pages += 1
        for phrase in key_phrases:
            if phrase not in text:
                failures.append(f"{name}: no «{phrase}» in: {text[:400]}")
    status, report = tool("qpdf", "--check", str(pdf))
    if status != 0:
        failures.append(f"{name}: qpdf --check: {report}")
    status, report = tool("pdfinfo", "-enc", "UTF-8", str(pdf))
    info = dict((line.split(":", 1)[0], line.split(":", 1)[1].strip())
                for line in report.splitlines() if ":" in line)
    # A printed page's title and size are the print system's.
    fields = [("Pages", "1")]
    if saved:
        fields += [("Title", expected["title"]), ("Creator", expected["creator"])]
        if not info.get("Page size", "").endswith("(A4)"):
            failures.append(f"{name}: page size {info.get('Page size')}")
    for field, value in fields:
        if info.get(field) != value:
            failures.append(f"{name}: {field} is «{info.get(field)}», not «{value}»")
    # Every font embedded: the "emb" column, found by the dashes under the heading.
    status, report = tool("pdffonts", str(pdf))
    lines = report.splitlines()
    if status != 0 or len(lines) < 3:
        failures.append(f"{name}: pdffonts lists no font: {report}")
        continue
    spans, start = [], None
    for i, c in enumerate(lines[1] + " "):
        if c == "-" and start is None:
            start = i
        elif c != "-" and start is not None:
            spans.append((start, i))
            start = None
    emb = lines[0].split().index("emb")
    for line in lines[2:]:
        if line[spans[emb][0]:spans[emb][1]].strip() != "yes":
            failures.append(f"{name}: a font not embedded: {line}")
if life_pages == 0:
    failures.append("no page of the life test")
if failures:
    sys.exit("FAIL: " + "\nFAIL: ".join(failures))
print(f"{len(pages)} page(s) read back whole: their words in order, sound, fonts embedded")
PYTHON
}

# A prefix of its own, for a test that prints, ended with it.
own_prefix() {
    export KALINORA_WINEPREFIX=$out/wineprefix
    trap '"$run" --end' EXIT
}

case $mode in
cancelled)
    own_prefix
    "$here/../autotests/cups.sh" run "$out/queue" -- "$run" --qtest "$program" \
        cancelledDialogsChangeNothing
    # cups.sh has waited for every job to end.
    printed=$(find "$out/queue" -name '*.pdf')
    [ -z "$printed" ] || fail "printed although cancelled: $printed"
    echo "cancelled: nothing printed"
    ;;
saved)
    # A Windows path: drive Z: is the host's root.
    KALINORA_PAGES_OUT="Z:${out//\//\\}" "$run" --qtest "$program" savedForTheHost
    read_back saved
    ;;
printed)
    own_prefix
    KALINORA_PAGES_OUT="Z:${out//\//\\}" "$here/../autotests/cups.sh" run "$out/queue" -- \
        "$run" --qtest "$program" printedForTheHost
    # cups.sh has waited for the job to end.
    printed=$(find "$out/queue" -name '*.pdf')
    [ "$(echo "$printed" | grep -c .)" = 1 ] || fail "not one PDF printed: $printed"
    mv "$printed" "$out/printed.pdf"
    read_back printed
    ;;
*)
    fail "unknown check: $mode"
    ;;
esac
