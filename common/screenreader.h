#pragma once
// What the program tells screen readers beyond what Qt tells them itself.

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

}  // namespace ScreenReader
