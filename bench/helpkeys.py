#!/usr/bin/env python3
"""F1 as a user meets it: from the key press on the X server to the help viewer's final frame.

    helpkeys.py EXE OWN_HELP [FILE...] [--rounds N] [--key K]

Run on an X display with a window manager (bench/run.sh's helpkeys step does it under Xvfb and
openbox). For each help file, in alternated rounds: the program is copied beside the file as
its kalinora.hlp and started, F1 is pressed through XTEST once the main window has the focus,
and the viewer's window is read back (xwd) until its frame has stayed two seconds: the topic shown,
or the file refused; the time is that of the first read of that frame. Prints the median time of
each file and its ratio to the program's own help, which is the first file. Without FILEs it
makes its own: shapes Qt is slow on, valid help large and small, and files of elements,
characters and sizes mixed at random (--key K makes the same ones again).
"""
import ctypes
import ctypes.util
import hashlib
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

VIEWER_TITLE = "Справка: Калинора"
F1_KEYCODE = 67
STEADY = 2.0  # seconds: longer than the deadline, so that only the last frame stays this long

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def windows_of(pid):
    found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible"],
                           capture_output=True, text=True).stdout.split()
    return {w: subprocess.run(["xdotool", "getwindowname", w], capture_output=True,
                              text=True).stdout.strip() for w in found}


def wait_for(condition, seconds=30.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.01)
    raise SystemExit("helpkeys: gave up waiting")


def frame(window):
    shot = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True).stdout
    return hashlib.sha1(shot).hexdigest() if shot else None


def one_press(display, exe, help_file):
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "kalinora")
        shutil.copy(exe, program)
        shutil.copy(help_file, os.path.join(folder, "kalinora.hlp"))
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            main = wait_for(lambda: next(iter(windows_of(process.pid)), None))
            wait_for(lambda: subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                            text=True).stdout.strip() == main)
            time.sleep(0.3)  # the main window's first frames painted
            pressed = time.monotonic()
            xtst.XTestFakeKeyEvent(display, F1_KEYCODE, True, 0)
            xtst.XTestFakeKeyEvent(display, F1_KEYCODE, False, 0)
            x11.XFlush(display)
            viewer = wait_for(lambda: next((w for w, title in windows_of(process.pid).items()
                                            if title == VIEWER_TITLE), None))
            frames = []  # (time read, frame)
            # Settled once the frame has stayed for longer than any step the program takes.
            while True:
                frames.append((time.monotonic(), frame(viewer)))
                first = len(frames) - 1
                while first > 0 and frames[first - 1][1] == frames[-1][1]:
                    first -= 1
                if frames[-1][0] - frames[first][0] > STEADY:
                    return frames[first][0] - pressed
                if time.monotonic() - pressed > 60:
                    raise SystemExit("helpkeys: the viewer never settled")
        finally:
            process.terminate()
            process.wait()


JAPANESE = ["「カリノラ」は、三つの心理テストを集めた小さなプログラムです。",
            "各質問には「はい」または「いいえ」で答えてください。",
            "答えるたびに点数が加算され、最後の質問の後に解釈が表示されます。",
            "テストの名前をクリックすると、そのテストが開きます。"]
TOPIC = '<a name="100"></a><h2>О программе</h2><p>Текст темы.</p>'
ELEMENTS = ["<p>", "<li>", "<ol>", "<ul>", "</ol>", "<table>", "<tr>", "<td>", "<pre>", "</pre>",
            "<h1>", "<b>", "</b>", "<a href=\"#100\">", "</a>", "<a name=\"x\"></a>", "<br>",
            "<hr>", "<div>", "</div>", "<dl><dt>", "<dd>", "&nbsp;", "&amp;", "&#1066;", "<!--",
            "-->", "<"]
CHARACTERS = ["слово ", "word ", "x", " ", "\n", "\t", "\u2029", "\u2028", "\ufdd0", "\u0301",
              "\u200d", "\U0001F469", "שלום ", "مرحبا ", "日本語", "\u00ad", "\u202e"]
LIMIT = 1024 * 1024


def shapes(folder, key):
    """The files timed when none are given: name -> path."""
    files = {
        "list of paragraph separators": TOPIC + "<ol><li>" + "x\u2029" * 100000 + "</ol>",
        "50 items of 180-line <pre>": TOPIC + "<ol>" + ("<li><pre>" + "строка кода\n" * 180 +
                                                        "</pre>") * 50 + "</ol>",
        "one item of a 9,000-line <pre>": TOPIC + "<ol><li><pre>" + "x\n" * 9000 + "</pre></ol>",
        "290,000 separators, topic last": "<p>" + "\u2029" * 290000 + "</p>" + TOPIC,
        "Japanese help of 101,000 characters": TOPIC + "".join(
            f"<h2>トピック{i}</h2><p>{''.join(JAPANESE[(i + k) % 4] for k in range(6))}</p>\n"
            for i in range(560)),
        "9,000 paragraphs, topic first": TOPIC + "<p>Абзац справки с обычным текстом.</p>" * 9000,
        "9,000 paragraphs, topic last": "<p>Абзац справки с обычным текстом.</p>" * 9000 + TOPIC,
        "a megabyte of rules": TOPIC + "<hr>" * 260000,
    }
    generator = random.Random(key)
    for n in range(4):
        size = int(LIMIT * generator.random() ** 2)
        parts = [TOPIC]
        total = 0
        while total < size:
            piece = generator.choice(ELEMENTS if generator.random() < 0.4 else CHARACTERS)
            piece *= generator.choice([1, 1, 1, 10, 100, 1000])
            parts.append(piece)
            total += len(piece.encode())
        files[f"random mix {n + 1}, {size // 1024} KiB"] = "".join(parts)[:LIMIT // 4]
    paths = {}
    for n, (name, text) in enumerate(files.items()):
        path = os.path.join(folder, f"{n}.hlp")
        data = text.encode()[:LIMIT]
        with open(path, "wb") as out:
            out.write(data)
        paths[name] = path
    return paths


def main(argv):
    rounds = 5
    if "--rounds" in argv:
        at = argv.index("--rounds")
        rounds = int(argv[at + 1])
        del argv[at:at + 2]
    key = random.randrange(1 << 31)
    if "--key" in argv:
        at = argv.index("--key")
        key = int(argv[at + 1])
        del argv[at:at + 2]
    exe = argv[1]
    folder = tempfile.mkdtemp()
    try:
        if len(argv) > 3:
            files = {os.path.basename(f): f for f in argv[2:]}
        else:
            print(f"random mixes made with --key {key}")
            files = {"the program's help": argv[2], **shapes(folder, key)}
        display = x11.XOpenDisplay(None)
        if not display:
            raise SystemExit("helpkeys: cannot open the display")
        times = {name: [] for name in files}
        for _ in range(rounds):
            for name, path in files.items():
                times[name].append(one_press(display, exe, path))
    finally:
        shutil.rmtree(folder)
    own = statistics.median(next(iter(times.values())))
    print(f"{'F1, key press to final frame':44} {'median ms':>10} {'max ms':>8} {'ratio':>7}")
    for name, took in times.items():
        median = statistics.median(took)
        print(f"{name:44} {median * 1000:10.1f} {max(took) * 1000:8.1f} {median / own:7.2f}")


if __name__ == "__main__":
    main(sys.argv)
