#pragma once
// What the program tells screen readers beyond what Qt tells them itself.

class QWidget;

namespace ScreenReader {

// Says that the widget's accessible description has changed, giving its new text. Qt 6.4 sends
// the change on AT-SPI with the object itself where the text belongs, and Orca, which speaks
// that text when the focused control's description changes, then says nothing.
void descriptionChanged(QWidget* widget);

}  // namespace ScreenReader
