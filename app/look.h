#pragma once
// The program's look, written once: the colours its texts take, the fonts its windows ask for
// (the typefaces the windows were drawn for first, then their metric twins), its glyphs, and
// growToText, which keeps every text whole whatever font the system ends up giving.

#include <QColor>
#include <QFont>
#include <QIcon>

class QLabel;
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

// Centred on its screen when it fits; otherwise with its top left corner at the screen's.
void centreOnScreen(QWidget* window);
// For a window whose size never changes: a frame with no edge to drag. Windows draws the thin
// dialog frame; on the other platforms the window manager reads the fixed size itself.
void fixFrame(QWidget* window);

// Gives widget's text the colour its design asks for, or, where that would be hard to read on
// the widget's background (a dark desktop), the same hue made readable.
void setTextColor(QWidget* widget, QColor color);
QColor textColor(const QWidget* widget);

// The least contrast ratio a text keeps with its background.
inline constexpr double MinContrast = 4.5;
double contrast(QColor a, QColor b);
// color itself when it reads on background; otherwise the same hue, lighter on a dark
// background (the darker color was, the lighter it gets, so colours that differed still
// differ) or darker on a light one.
QColor readable(QColor color, QColor background);

// Widens (and if need be heightens) any label or button under root whose text would not fit,
// keeping its left and top.
void growToText(QWidget* root);

// Status bar panel number index (named "Panel<index>"), of the given width; 0 takes the rest.
QLabel* addStatusPanel(QStatusBar* bar, int index, int width);

}  // namespace Look
