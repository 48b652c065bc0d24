#pragma once
// The colours the program's texts take, kept readable on any desktop: contrast as WCAG measures
// it, a text's colour moved where it would not read on its background (a dark desktop), and the
// application's selections kept readable whatever highlight the desktop chose.

#include <QColor>
#include <QList>
#include <QPalette>
#include <optional>

class QMenuBar;
class QWidget;

namespace Look {

inline constexpr QColor Black{0, 0, 0};
inline constexpr QColor Navy{0, 0, 128};
inline constexpr QColor Blue{0, 0, 255};
inline constexpr QColor DarkRed{136, 0, 0};

// Gives widget's text the colour its design asks for, or, where that would be hard to read on
// the widget's background (a dark desktop), the same hue made readable.
void setTextColor(QWidget* widget, QColor color);
QColor textColor(const QWidget* widget);

// The least contrast ratio a text keeps with its background, measured on its strokes as the
// screen draws them.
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

// A menu bar's open title reads however the style draws it: filled with the highlight under the
// selected text (Fusion), or in the highlight's colour on the bar (Adwaita). The bar's highlight
// is kept readable on the bar, and its selected text on that highlight, whatever the desktop's
// palette, now and whenever it changes.
void keepMenuTitlesReadable(QMenuBar* bar);

}  // namespace Look
