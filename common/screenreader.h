#pragma once
// What the program tells screen readers beyond what Qt tells them itself.

class QString;
class QWidget;

namespace ScreenReader {

// Whether this build can speak through say(): Qt 6.8 announces for itself on every platform; with
// Qt 6.4 the program speaks on Linux through Qt's AT-SPI bridge; other builds say why at
// configure time, and a test fails on them.
bool canSpeak();

// Says that the widget's accessible description has changed to its new text, for the focused
// control. Qt 6.8 says so itself with the text; Qt 6.4's own event carries the widget where the
// text belongs, and Orca then says nothing, so the text is sent again as say() sends it.
void descriptionChanged(QWidget* widget);

// Speaks text for the widget, which has the focus, as a screen reader speaks a message: the
// widget's own name and description stay as they are. For what is said once: an answer taken,
// a link reached.
void say(QWidget* widget, const QString& text);

}  // namespace ScreenReader
