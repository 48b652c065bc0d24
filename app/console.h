#pragma once
// What the program says outside its windows: the answers to --help and --version, a command
// line refused, a window that cannot open. On Windows the program has no console of its own
// (it is a GUI program): the text goes where its standard output or error was sent, else to the
// console it was started from, else into a message box.

class QString;

namespace Console {

enum class Stream { Output, Error };

// Writes text as it is, in full lines.
void tell(Stream stream, const QString& text);

// A line on standard error, after the program's name.
void complain(const QString& line);

}  // namespace Console
