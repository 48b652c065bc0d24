#pragma once
// What the program tells screen readers beyond what Qt tells them itself.

#include <functional>

class QString;
class QWidget;

namespace ScreenReader {

// Whether this build can speak through say(): Qt 6.8 announces for itself on every platform; with
// Qt 6.4 the program speaks on Linux through Qt's AT-SPI bridge; other builds say why at
// configure time, and a test fails on them.
bool canSpeak();

// Speaks text for the widget, which has the focus, as a screen reader speaks a message: the
// widget's own name and description stay as they are. For what is said once: an answer taken,
// a link reached.
void say(QWidget* widget, const QString& text);

// Runs move, which moves the caret of the widget, without telling the screen reader that the
// caret moved, for a move the program says itself: Orca 43 takes a move made by Alt+Right for a
// step of one character and would speak the character it lands on before what the program says.
void moveUnsaid(QWidget* widget, const std::function<void()>& move);

}  // namespace ScreenReader
