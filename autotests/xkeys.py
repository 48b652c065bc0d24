#!/usr/bin/env python3
"""Acts on the X server's keyboard as a user's hands do, through XTEST and its own layouts.

    xkeys.py layout NAME       give the keyboard the X server's own layout NAME, as us, ru or
                               ru(phonetic) (setxkbmap)
    xkeys.py down CODE         press the key with X key code CODE and keep it down
    xkeys.py up CODE           release it
    xkeys.py tap CODE...       press and release each key in turn (+MS waits MS milliseconds)

The server turns what it is given into key events as for a real keyboard: in its layout,
repeated by its own timer while a key stays down.
"""
import ctypes
import ctypes.util
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


def main(argv):
    command = argv[1]
    if command == "layout":
        layout, _, variant = argv[2].rstrip(")").partition("(")
        subprocess.run(["setxkbmap", "-layout", layout, "-variant", variant], check=True)
        return
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xkeys: cannot open the display")
    if command in ("down", "up"):
        xtst.XTestFakeKeyEvent(display, int(argv[2]), command == "down", 0)
    elif command == "tap":
        for arg in argv[2:]:
            if arg.startswith("+"):
                time.sleep(int(arg) / 1000)
                continue
            code = int(arg)
            xtst.XTestFakeKeyEvent(display, code, True, 0)
            xtst.XTestFakeKeyEvent(display, code, False, 0)
            x11.XSync(display, False)
            # At a fast typist's pace: a key pressed again within the same millisecond it
            # was released is the server's own repeat.
            time.sleep(0.03)
    else:
        sys.exit("xkeys: unknown command " + command)
    x11.XSync(display, False)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main(sys.argv)
