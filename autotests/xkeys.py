#!/usr/bin/env python3
"""Acts on the X server's keyboard as a user's hands do, through XTEST and XKB.

    xkeys.py layouts           give the keyboard two layouts, as `setxkbmap -layout us,ru`:
                               Latin letters in the first group, Russian in the second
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
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

XKB_USE_CORE_KBD = 0x100

# The letter keys by their X key codes, as the US and the Russian layouts have them.
LATIN = "q w e r t y u i o p bracketleft bracketright a s d f g h j k l semicolon apostrophe " \
        "grave z x c v b n m comma period"
RUSSIAN = "shorti tse u ka ie en ghe sha shcha ze ha hardsign ef yeru ve a pe er o el de zhe e " \
          "io ya che es em i te softsign be yu"
LETTER_KEYS = list(range(24, 36)) + list(range(38, 50)) + list(range(52, 61))


def keysym(name):
    return x11.XStringToKeysym(name.encode())


def two_layouts(display):
    # Four keysyms a key: a core keymap's third and fourth columns make its second group.
    for code, latin, russian in zip(LETTER_KEYS, LATIN.split(), RUSSIAN.split()):
        upper = latin.upper() if len(latin) == 1 else latin
        names = [latin, upper, "Cyrillic_" + russian, "Cyrillic_" + russian.upper()]
        syms = (ctypes.c_ulong * 4)(*[keysym(n) for n in names])
        x11.XChangeKeyboardMapping(display, code, 4, syms, 1)


def main(argv):
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xkeys: cannot open the display")
    command, args = argv[1], [int(a) for a in argv[2:]]
    if command == "layouts":
        two_layouts(display)
    elif command == "group":
        x11.XkbLockGroup(display, XKB_USE_CORE_KBD, args[0])
    elif command in ("down", "up"):
        xtst.XTestFakeKeyEvent(display, args[0], command == "down", 0)
    elif command == "tap":
        for code in args:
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
