#!/usr/bin/env python3
"""Acts on the X server's keyboard as a user's hands do, through XTEST and XKB.

    xkeys.py group N           lock the keyboard group N (0 the first layout, 1 the second)
    xkeys.py down CODE         press the key with X key code CODE and keep it down
    xkeys.py up CODE           release it
    xkeys.py tap CODE...       press and release each key in turn

The server turns what it is given into key events as for a real keyboard: in the layout of
the locked group, repeated by its own timer while a key stays down.
"""
import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

XKB_USE_CORE_KBD = 0x100


def main(argv):
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xkeys: cannot open the display")
    command, args = argv[1], [int(a) for a in argv[2:]]
    if command == "group":
        x11.XkbLockGroup(display, XKB_USE_CORE_KBD, args[0])
    elif command in ("down", "up"):
        xtst.XTestFakeKeyEvent(display, args[0], command == "down", 0)
    elif command == "tap":
        for code in args:
            xtst.XTestFakeKeyEvent(display, code, True, 0)
            xtst.XTestFakeKeyEvent(display, code, False, 0)
    else:
        sys.exit("xkeys: unknown command " + command)
    x11.XSync(display, False)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main(sys.argv)
