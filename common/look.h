#pragma once
// The program's look, written once: the colours its texts take, the fonts its windows ask for
// (the typefaces the windows were drawn for first, then their metric twins), its glyphs, and
// growToText, which keeps every text whole whatever font the system ends up giving.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <optional>

class QLabel;
class QPainter;
class QStatusBar;
class QWidget;

namespace Look {

inline constexpr QColor Black{0, 0, 0};
inline constexpr QColor Navy{0, 0, 128};
inline constexpr QColor Blue{0, 0, 255};
inline constexpr QColor DarkRed{136, 0, 0};

QFont baseFont();  // every window's own font
QFont tahoma(int pixelSize);
QFont timesNewRoman(int pixelSize);

QIcon helpIcon();
QIcon globeIcon();
QIcon programIcon();

// The room a window's frame and title bar take around it. Before the window manager has framed
// the window, or where nothing frames it, a generous allowance.
QSize frameAllowance(const QWidget* window);
// Centred on its screen's free area when it fits there whole, frame included; otherwise at the
// area's top left, so that its title bar and first controls are on the screen.
void centreOnScreen(QWidget* window);
// For a window whose size never changes: a frame with no edge to drag. Windows draws the thin
// dialog frame; on the other platforms the window manager reads the fixed size itself.
void fixFrame(QWidget* window);

// Makes a resizable window no larger than its screen's free area, frame and title bar included.
void fitOnScreen(QWidget* window);

// Gives widget's text the colour its design asks for, or, where that would be hard to read on
// the widget's background (a dark desktop), the same hue made readable.
void setTextColor(QWidget* widget, QColor color);
QColor textColor(const QWidget* widget);

// The least contrast ratio a text keeps with its background.
inline constexpr double MinContrast = 4.5;
double contrast(QColor a, QColor b);
// color itself when it reads on background; otherwise the same hue, lighter on a dark
// background (the darker color was, the lighter it gets, so colours that differed still
// differ) or darker on a light one, aiming a shade above the least: the thin strokes of small
// text are drawn fainter than their colour.
QColor readable(QColor color, QColor background);

// The colour of color's hue nearest to it in lightness that keeps least contrast with every one
// of backgrounds, as the screen shows it (eight bits a channel); none where no lightness does.
std::optional<QColor> standingOut(QColor color, const QList<QColor>& backgrounds, double least);

// The palette with selections that read: where its selected text would read on the highlight
// below MinContrast, the highlight is made lighter or darker until it does.
QPalette withReadableSelections(QPalette palette);
// Keeps the application's palette so, now and whenever it changes (the desktop's theme, or a
// palette set by the program).
void keepSelectionsReadable();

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

// Widens (and if need be heightens) any label or button under root whose text would not fit,
// keeping its left and top.
void growToText(QWidget* root);

// Status bar panel number index (named "Panel<index>"), of the given width; 0 takes the rest.
QLabel* addStatusPanel(QStatusBar* bar, int index, int width);

}  // namespace Look
