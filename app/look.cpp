/*
 * Keeps the windows' common look in one place: fonts, icons, text colours, and the fitting and
 * placing of widgets. growToText measures texts in their current fonts, so it belongs after both
 * are set, and centreOnScreen after the window has its final size.
 */
#include "look.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

namespace Look {

namespace {

QFont font(const QStringList& families, int pixelSize) {
    QFont f;
    // Tried in order: where the first family is not installed, the next one stands in.
    f.setFamilies(families);
    // Set in pixels, not points, so that text keeps its proportion to layouts measured in pixels.
    f.setPixelSize(pixelSize);
    return f;
}

// A glyph with its variants drawn at two and three times the size, whatever the density of
// the screen the program starts on (Qt only finds the one matching that screen by itself).
QIcon glyph(const QString& name) {
    QIcon icon;
    for (const char* scale : {"", "@2x", "@3x"}) {
        icon.addFile(QStringLiteral(":/icons/%1%2.png").arg(name, QLatin1String(scale)));
    }
    return icon;
}

}  // namespace

QFont baseFont() {
    return font({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")},
                11);
}

QFont tahoma(int pixelSize) {
    return font({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("DejaVu Sans")},
                pixelSize);
}

QFont timesNewRoman(int pixelSize) {
    return font({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                 QStringLiteral("DejaVu Serif")},
                pixelSize);
}

QIcon helpIcon() {
    return glyph(QStringLiteral("help"));
}
QIcon globeIcon() {
    return glyph(QStringLiteral("globe"));
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/kalinora-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void centreOnScreen(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        // The frame includes the title bar, and move also places the frame's corner, so the two
        // agree. A frame of 240 by 300 on an available area of 1920 by 1040 at 0,0 goes to
        // 840,370. Without a screen the window stays where it is.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void setTextColor(QWidget* widget, QColor color) {
    QPalette palette = widget->palette();
    // The foreground role is what textColor reads back; Text is set too, for widgets that draw
    // their contents with that role.
    palette.setColor(widget->foregroundRole(), color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

QColor textColor(const QWidget* widget) {
    return widget->palette().color(widget->foregroundRole());
}

void growToText(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // A wrapped label's height depends on its width, and a picture has no text to fit, so
        // these keep their size.
        if (label->wordWrap() || !label->pixmap().isNull() || label->movie()) {
            continue;
        }
        const QSize need = label->sizeHint();
        if (need.width() > label->width() || need.height() > label->height()) {
            // Each dimension only grows: a label of 100 by 13 needing 120 by 11 becomes 120 by 13.
            // Its top left corner stays put, so it extends right and down.
            label->resize(label->size().expandedTo(need));
        }
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            continue;
        }
        // Room for the bevel and a little air on each side of the caption.
        const int need = button->fontMetrics().horizontalAdvance(button->text()) + 10;
        // A caption 80 pixels wide needs 90: a button of 75 is widened to 90, one of 100 is left
        // alone. The height never changes.
        if (need > button->width()) {
            button->resize(need, button->height());
        }
    }
}

QLabel* addStatusPanel(QStatusBar* bar, int index, int width) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::NoFrame);  // the status bar draws each panel's frame itself
    panel->setObjectName(QStringLiteral("Panel%1").arg(index));
    // A width of zero or less means a panel that stretches over the room the fixed ones leave. The
    // bar owns the panel either way.
    if (width > 0) {
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    } else {
        bar->addWidget(panel, 1);
    }
    return panel;
}

}  // namespace Look
