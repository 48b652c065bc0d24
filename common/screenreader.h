#pragma once
// What the program tells screen readers beyond what Qt tells them itself.

class QString;
class QWidget;

namespace ScreenReader {

// Says that the widget's accessible description has changed, giving its new text. Qt 6.4 sends
// the change on AT-SPI with the object itself where the text belongs, and Orca, which speaks
// that text when the focused control's description changes, then says nothing.
void descriptionChanged(QWidget* widget);
// Speaks text as a change of the widget's description, which a screen reader speaks while the
// widget has the focus; the description the widget keeps, read again whenever it takes the
// focus, stays as it is. For what is said once: an answer taken, a link reached.
void say(QWidget* widget, const QString& text);

}  // namespace ScreenReader
