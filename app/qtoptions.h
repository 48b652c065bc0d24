#pragma once
// Qt's own command-line options, known before the application object is made, so that a line
// the program cannot use is refused without seeking a display first.

#include <vector>

namespace QtOptions {

// An argument Qt would not take: one it leaves to the program, or an option of Qt's given no
// value where it needs one (Qt passes over some of those without a word, leaves others).
struct Leftover {
    int index;  // in argv
    bool missingValue;
};

// The arguments of argv[1] to argv[argc - 1] that Qt would not take, in the line's order, as
// Qt 6.4 and 6.8 read their options alike: in the same passes, single or double dash, with or
// without their values (tst_commandline asks the Qt in use). The X11 options count where Qt may
// choose its xcb platform; should it choose Wayland after all, it leaves them, and the program
// refuses them then.
std::vector<Leftover> leftovers(int argc, char* argv[]);

}  // namespace QtOptions
