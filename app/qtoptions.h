#pragma once
// Qt's own command-line options, known before the application object is made, so that a line
// the program cannot use is refused without seeking a display first.

#include <optional>

namespace QtOptions {

// The index in argv of the first argument that Qt would leave to the program (none when Qt
// takes them all), as Qt 6.4 and 6.8 read their options alike: in the same passes, single or
// double dash, with or without their values (tst_commandline asks the Qt in use). The X11 options
// count where Qt may choose its xcb platform; should it choose Wayland after all, it leaves them,
// and the program refuses them then.
std::optional<int> firstLeftover(int argc, char* argv[]);

}  // namespace QtOptions
