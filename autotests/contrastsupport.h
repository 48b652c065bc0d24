#pragma once
// What the contrast tests measure with: a dark palette of our own, what the screen shows of a
// widget, the ink of a text against what lies behind it.

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QScreen>
#include <QTextBlock>
#include <QtTest>

#include "testsupport.h"

// Breeze Dark's colours: a dark desktop as KDE ships it.
inline QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(42, 46, 50));
    p.setColor(QPalette::WindowText, QColor(252, 252, 252));
    p.setColor(QPalette::Base, QColor(27, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(35, 38, 41));
    p.setColor(QPalette::Text, QColor(252, 252, 252));
    p.setColor(QPalette::Button, QColor(49, 54, 59));
    p.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    p.setColor(QPalette::Light, QColor(64, 70, 76));
    p.setColor(QPalette::Midlight, QColor(56, 62, 68));
    p.setColor(QPalette::Mid, QColor(37, 41, 44));
    p.setColor(QPalette::Dark, QColor(25, 27, 30));
    p.setColor(QPalette::Shadow, QColor(18, 20, 21));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    p.setColor(QPalette::Link, QColor(29, 153, 243));
    p.setColor(QPalette::LinkVisited, QColor(155, 89, 182));
    p.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    p.setColor(QPalette::ToolTipText, QColor(252, 252, 252));
    p.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
    return p;
}

// The colour most pixels of an image have.
inline QRgb commonest(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb found = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            found = it.key();
        }
    }
    return found;
}

// The contrast of the strokes of a text against what lies behind it (the commonest colour of
// the image): the median contrast of the ink, the pixels whose contrast reaches at least half
// way to that of the one farthest from the background. Small text is drawn in strokes fainter than
// its colour, where a stroke falls between pixels: its colour alone may read where its strokes do
// not.
inline double inkContrast(const QImage& image) {
    const QColor background(commonest(image));
    QList<double> contrasts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            contrasts << Look::contrast(image.pixelColor(x, y), background);
        }
    }
    const double farthest = *std::max_element(contrasts.cbegin(), contrasts.cend());
    QList<double> ink;
    for (const double c : std::as_const(contrasts)) {
        if (c > 1.0 && c >= (1.0 + farthest) / 2) {
            ink << c;
        }
    }
    if (ink.isEmpty()) {
        return 1.0;
    }
    std::sort(ink.begin(), ink.end());
    return ink.at(ink.size() / 2);
}

// What the screen shows of rect of widget: on a real display the screen itself, once the
// widget's window has drawn itself there; elsewhere what the widget draws.
inline QImage shot(QWidget* widget, QRect rect = QRect()) {
    if (rect.isNull()) {
        rect = widget->rect();
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return widget->grab(rect).toImage();
    }
    // Until two shots running agree: what was drawn last may reach the screen a moment later.
    const auto grab = [widget, rect] {
        QCoreApplication::sendPostedEvents();
        widget->window()->repaint();
        const QPoint at = widget->mapToGlobal(rect.topLeft());
        return widget->screen()
            ->grabWindow(0, at.x(), at.y(), rect.width(), rect.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage last = grab();
    for (int tries = 0; tries < 100; ++tries) {
        QImage next = grab();
        if (next == last) {
            break;
        }
        last = std::move(next);
    }
    return last;
}

// Every text of a window that reads too faintly, with its contrast.
inline QStringList faint(const QWidget* window, const QString& state) {
    // Focus frames are no text, and on a button's gradient they would pass for its background.
    const Look::FocusFramesHidden hidden;
    QStringList found;
    auto check = [&](const QWidget* w, const QImage& image) {
        // A control that cannot be used is drawn faint on purpose, by the desktop's style.
        if (!w->isEnabled()) {
            return;
        }
        const double c = inkContrast(image);
        if (c < Look::MinContrast) {
            found << QStringLiteral("%1 %2: %3").arg(state, w->objectName()).arg(c, 0, 'f', 2);
        }
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty()) {
            check(label, label->grab().toImage());
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty()) {
            check(button, button->grab().toImage());
        }
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        check(box, box->grab(QRect(0, 0, box->width(), box->fontMetrics().height())).toImage());
    }
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>()) {
        // The text cursor is no text: it is left out.
        const int cursorWidth = edit->cursorWidth();
        edit->setCursorWidth(0);
        check(edit, edit->viewport()->grab().toImage());
        edit->setCursorWidth(cursorWidth);
    }
    for (QTextEdit* browser : window->findChildren<QTextEdit*>()) {
        check(browser, browser->viewport()->grab().toImage());
    }
    return found;
}

// How many pixels of the widget, and just round it, change by at least the contrast a focus
// indicator needs when it takes the focus.
inline int focusPixels(QWidget* window, QWidget* widget, QWidget* elsewhere) {
    const QRect around(widget->mapTo(window, QPoint(-2, -2)), widget->size() + QSize(4, 4));
    elsewhere->setFocus(Qt::TabFocusReason);
    const QImage before = shot(window, around);
    widget->setFocus(Qt::TabFocusReason);
    const QImage after = shot(window, around);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (Look::contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >=
                Look::MinFocusContrast) {
                ++changed;
            }
        }
    }
    return changed;
}

// The links of the help text in view, each drawn alone, to measure their ink.
inline QList<QImage> linksInView(HelpText* text) {
    QList<QImage> links;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().isEmpty()) {
                continue;
            }
            QTextCursor at(text->document());
            at.setPosition(fragment.position());
            const QRect start = text->cursorRect(at);
            at.setPosition(fragment.position() + fragment.length());
            const QRect end = text->cursorRect(at);
            if (start.top() == end.top() && text->viewport()->rect().contains(start.united(end))) {
                links << text->viewport()->grab(start.united(end).adjusted(1, 0, -1, 0)).toImage();
            }
        }
    }
    return links;
}

inline void hover(QWidget* window, const char* name) {
    QTest::mouseMove(window->windowHandle(), child(window, name)->mapTo(window, QPoint(3, 3)));
}

// A selected or highlighted text, shot alone, that reads too faintly on its highlight, or is
// not highlighted at all (its commonest colour is that of the widget around it).
inline QString faintSelection(const QString& what, QWidget* widget, const QRect& rect) {
    const QImage selection = shot(widget, rect);
    if (commonest(selection) == commonest(shot(widget))) {
        return what + QStringLiteral(": not highlighted");
    }
    const double c = inkContrast(selection);
    return c < Look::MinContrast ? QStringLiteral("%1: %2").arg(what).arg(c, 0, 'f', 2) : QString();
}
