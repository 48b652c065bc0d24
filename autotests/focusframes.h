#pragma once
// Focus frames measured as the screen shows them: where a frame is, what it encloses and what
// surrounds it, with the control's words and glyphs taken away.

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

#include "contrastsupport.h"

// Hides a text box's cursor while it lives: the cursor is no part of the box's ground, and it
// blinks between one shot and the next.
class CaretHidden {
public:
    explicit CaretHidden(QWidget* widget)
        : text_(qobject_cast<QTextEdit*>(widget)), plain_(qobject_cast<QPlainTextEdit*>(widget)) {
        width_ = text_ ? text_->cursorWidth() : plain_ ? plain_->cursorWidth() : 0;
        set(0);
    }
    ~CaretHidden() { set(width_); }

private:
    void set(int width) {
        if (text_) {
            text_->setCursorWidth(width);
        } else if (plain_) {
            plain_->setCursorWidth(width);
        }
    }
    QTextEdit* text_;
    QPlainTextEdit* plain_;
    int width_;
};

// What a control and its surroundings look like without its words and glyphs: its ground.
inline QImage groundOf(QWidget* window, QWidget* widget, const QRect& around) {
    const bool ownPalette = widget->testAttribute(Qt::WA_SetPalette);
    const QPalette saved = widget->palette();
    QPalette blank = saved;
    const QColor ground = saved.color(
        qobject_cast<QAbstractScrollArea*>(widget) ? QPalette::Base : widget->backgroundRole());
    for (QPalette::ColorRole ink :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Light}) {
        blank.setColor(ink, ground);
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const QIcon icon = button ? button->icon() : QIcon();
    if (button) {
        button->setIcon(QIcon());
    }
    widget->setPalette(blank);
    const QImage image = shot(window, around);
    widget->setPalette(ownPalette ? saved : QPalette());
    if (button) {
        button->setIcon(icon);
    }
    return image;
}

// A focus frame that stands out less than it must from what it encloses or from what surrounds
// it, or that has nothing of its window around it on every side. The frame is where framed and
// bare differ (where the content changes with the focus too, as a link's words do, only the
// outermost ring of that); its colours are measured against every pixel of the ground beside it,
// inside and outside.
inline QString faintFrame(const QString& what, const QImage& framed, const QImage& bare,
                          const QImage& ground, bool contentChanges) {
    QRect box;
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            if (framed.pixel(x, y) != bare.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.isEmpty()) {
        return what + QStringLiteral(": no frame");
    }
    const auto inFrame = [&](QPoint p) {
        if (!framed.rect().contains(p) || framed.pixel(p) == bare.pixel(p)) {
            return false;
        }
        return !contentChanges || !box.adjusted(1, 1, -1, -1).contains(p);
    };
    double inside = 21.0;
    double outside = 21.0;
    QString worst[2];
    QSet<int> sides;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!inFrame({x, y})) {
                continue;
            }
            for (QPoint q :
                 {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
                if (!framed.rect().contains(q) || inFrame(q)) {
                    continue;
                }
                const QColor frame = framed.pixelColor(x, y);
                const QColor beside = ground.pixelColor(q);
                const double c = Look::contrast(frame, beside);
                const bool within = box.contains(q);
                double& least = within ? inside : outside;
                if (c < least) {
                    least = c;
                    worst[within] = QStringLiteral("%1 beside %2 at %3,%4")
                                        .arg(frame.name(), beside.name())
                                        .arg(q.x())
                                        .arg(q.y());
                }
                if (!within) {
                    sides << (q.y() < box.top()      ? 0
                              : q.y() > box.bottom() ? 1
                              : q.x() < box.left()   ? 2
                                                     : 3);
                }
            }
        }
    }
    QStringList faults;
    if (sides.size() < 4) {
        faults << QStringLiteral("surrounded on %1 sides").arg(sides.size());
    }
    if (inside < Look::MinFocusContrast) {
        faults << QStringLiteral("inside %1 (%2)").arg(inside, 0, 'f', 2).arg(worst[1]);
    }
    if (outside < Look::MinFocusContrast) {
        faults << QStringLiteral("outside %1 (%2)").arg(outside, 0, 'f', 2).arg(worst[0]);
    }
    return faults.isEmpty() ? QString() : what + QStringLiteral(": ") + faults.join(u", ");
}
