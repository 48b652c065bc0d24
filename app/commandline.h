#pragma once
// The command line. The program has two options of its own, --help and --version, answered
// before anything else, so they need no display. Qt takes its own options (-platform,
// -style...) as the application object is made; whatever it would leave is refused before,
// without seeking a display.

#include <optional>

namespace CommandLine {

// Exit statuses beside success: 2 for a command line not understood.
inline constexpr int UsageError = 2;

// With --help or --version among the arguments, prints the answer to standard output and gives
// the status to exit with; otherwise nothing.
std::optional<int> answer(int argc, char* argv[]);

// Before the application object: an argument that neither the program nor Qt takes is named
// on standard error, and gives the status to exit with.
std::optional<int> refuseUnknown(int argc, char* argv[]);

// Once Qt has taken its options: anything it still left (an X11 option when Qt chose Wayland)
// is refused the same way.
std::optional<int> refuseLeftovers(int argc, char* argv[]);

}  // namespace CommandLine
