#pragma once
// The command line. The program has two options of its own, --help and --version, answered
// before anything else, so they need no display. Qt takes its own options (-platform,
// -style...) as the application object is made; whatever it leaves is not understood.

#include <optional>

namespace CommandLine {

// Exit statuses beside success: 2 for a command line not understood.
inline constexpr int UsageError = 2;

// With --help or --version among the arguments, prints the answer to standard output and gives
// the status to exit with; otherwise nothing.
std::optional<int> answer(int argc, char* argv[]);

// Once Qt has taken its options: anything left is refused on standard error, and gives the
// status to exit with.
std::optional<int> refuseLeftovers(int argc, char* argv[]);

}  // namespace CommandLine
