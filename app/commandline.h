#pragma once
// The command line. The program has two options of its own, --help and --version, answered
// before anything else, so they need no display. Qt takes its own options (-platform,
// -style...) as the application object is made; whatever it would leave is refused before.

#include <optional>

namespace CommandLine {

// Exit statuses beside success: 2 for a command line not understood.
inline constexpr int UsageError = 2;

// Before the application object, the line read as GNU programs read theirs, in order and up to
// a "--" after which every argument is a word of the program's: --help or --version (or a long
// option's beginning, as "--vers") prints its answer to standard output; an unknown option, an
// option of Qt's without the value it needs or any word the program has no use for is named on
// standard error, without seeking a display. Either way, gives the status to exit with. A "--"
// that ends the line is taken off it, so that Qt does not leave it.
std::optional<int> answer(int& argc, char* argv[]);

// Once Qt has taken its options: anything it still left (an X11 option when Qt chose Wayland)
// is refused the same way.
std::optional<int> refuseLeftovers(int argc, char* argv[]);

}  // namespace CommandLine
