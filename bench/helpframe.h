#pragma once
// F1 counted: callgrind's instructions from the moment the help is asked for until its window
// has painted the topic and settled (shown, active, its text focused, nothing left to paint),
// in a program set up as Калинора is, its main window shown and its animation held still.
// Run under `valgrind --tool=callgrind --instr-atstart=no`: only that stretch is counted. Used
// alike by the program's F1 (bench_help) and by a plain QTextBrowser given the same file
// (bench_help_plain), the floor the first is held to.

#include <functional>

class QWidget;

namespace HelpFrame {

// Sets the program up and shows its main window, then counts open(), which returns the window
// it opened, until that window has settled. Returns the process's exit status.
int count(int& argc, char* argv[], const std::function<QWidget*(QWidget* mainWindow)>& open);

}  // namespace HelpFrame
