#pragma once
// Focus as the look shows it: a frame in a colour that stands out from everything it can lie
// beside, drawn over buttons and text boxes, whose styles show focus faintly or not at all.

#include <QColor>

class QPainter;
class QRect;
class QWidget;

namespace Look {

// The colour focus is shown in: the desktop's highlight, made lighter or darker where need be,
// standing out from everything a focus frame can lie beside: the window, the text boxes, their
// scroll bars' edges and the faces of buttons, each from its darkest to its lightest as the
// style draws it; else the window's text colour.
inline constexpr double MinFocusContrast = 3.0;
QColor focusColor(const QWidget* widget);
// A frame of width pixels just inside rect, in the focus colour.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QWidget* widget, int width = 1);
// Gives every button and text box under root a frame in the focus colour while it has the
// focus: styles show a button's focus faintly, a text box's only by its caret.
void frameFocus(QWidget* root);
// Whether frameFocus gave widget a frame.
bool framesFocus(const QWidget* widget);
// The frames are drawn by the application's style, which this wraps in the look's own. Called
// before any window is made; otherwise the first frameFocus does it, and every widget that exists
// then is polished again. A style set afterwards is wrapped by the next frameFocus.
void useFocusStyle();

// While one lives no frame of frameFocus's is drawn: what the controls look like without.
class FocusFramesHidden {
public:
    FocusFramesHidden();
    ~FocusFramesHidden();
    FocusFramesHidden(const FocusFramesHidden&) = delete;
    FocusFramesHidden& operator=(const FocusFramesHidden&) = delete;
};

}  // namespace Look
