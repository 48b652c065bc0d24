// Status bar panels as the windows' forms lay them out.

#include "lookstatusbar.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyle>

#include "textline.h"

namespace Look {

namespace {

// The line kept in kept, laid out again only when its text or font changed.
const TextLine* keep(std::unique_ptr<TextLine>& kept, const QString& text, const QFont& font,
                     Qt::Alignment alignment) {
    if (!kept || kept->text() != text || kept->font() != font) {
        kept = TextLine::make(text, font, Qt::LeftToRight, alignment);
    }
    return kept.get();
}

// Whether the character at index (or the pair it ends) has a script of its own: a letter or mark
// of some script, not a character common to all of them.
bool ownScript(const QString& text, int index) {
    char32_t c = text.at(index).unicode();
    if (index > 0 && text.at(index).isLowSurrogate() && text.at(index - 1).isHighSurrogate()) {
        c = QChar::surrogateToUcs4(text.at(index - 1), text.at(index));
    }
    const QChar::Script script = QChar::script(c);
    return script != QChar::Script_Common && script != QChar::Script_Inherited &&
           script != QChar::Script_Unknown;
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {}

StatusPanel::~StatusPanel() = default;

void StatusPanel::paintEvent(QPaintEvent* event) {
    const QString words = text();
    // Whatever QLabel draws otherwise (a frame, an indent, a margin, a shortcut, rich text,
    // disabled text, right to left), it draws itself; italic text too, whose letters lean over
    // the space the parts are joined in.
    if (words.isEmpty() || !isEnabled() || textFormat() != Qt::PlainText || frameWidth() > 0 ||
        font().italic() || indent() > 0 || margin() != 0 || buddy() ||
        layoutDirection() != Qt::LeftToRight || words.isRightToLeft()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    const int cut = int(words.lastIndexOf(u' ')) + 1;
    const int length = int(words.size());
    if (cut == 0 || cut == length) {
        const TextLine* whole = keep(head_, words, painter.font(), align);
        if (!whole) {
            QLabel::paintEvent(event);
            return;
        }
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        whole->draw(painter, contentsRect(), align);
        return;
    }
    // What follows the cut is laid out after the last letter before it and the space before
    // the cut: characters common to all scripts (digits, signs, spaces) take the script of the
    // letter they follow and are spaced by its rules, as in the whole line, and the space is
    // spaced by what follows it.
    int letter = cut - 1;
    while (letter > 0 && !ownScript(words, letter - 1)) {
        --letter;
    }
    const int letterLength =
        letter > 0 ? (letter >= 2 && words.at(letter - 1).isLowSurrogate() ? 2 : 1) : 0;
    const QString context = words.mid(letter - letterLength, letterLength) + u' ' + words.mid(cut);
    const TextLine* head = keep(head_, words.left(cut), painter.font(), align);
    const TextLine* tail = keep(tail_, context, painter.font(), align);
    // Both parts stand on one baseline only where they have the same ascent and descent.
    if (!head || !tail || tail->ascent() != head->ascent() || tail->height() != head->height()) {
        QLabel::paintEvent(event);
        return;
    }
    // The tail's line placed with its space where the head's last space is.
    const qreal shift = head->x(cut - 1) - tail->x(letterLength);
    const QPointF origin = head->origin(contentsRect(), align, shift + tail->advance());
    const QRectF bounds(origin, QSizeF(shift + tail->width(), head->height()));
    // The letter is the head's to draw: the tail's line is drawn from the middle of that space.
    const qreal space = (tail->x(letterLength) + tail->x(letterLength + 1)) / 2;
    const QRectF clip = QRectF(contentsRect()) &
                        QRectF(QPointF(origin.x() + shift + space, 0), QPointF(width(), height()));
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (!QRectF(contentsRect()).contains(bounds)) {
        // Clipped to the panel where it overflows it, as QLabel's text is.
        painter.setClipRect(contentsRect(), Qt::IntersectClip);
    }
    head->drawAt(painter, origin);
    painter.setClipRect(clip.toAlignedRect(), Qt::IntersectClip);
    tail->drawAt(painter, origin + QPointF(shift, 0));
}

QLabel* addStatusPanel(QStatusBar* bar, int index, int width) {
    auto* panel = new StatusPanel(bar);
    panel->setFrameStyle(QFrame::NoFrame);  // the status bar draws each panel's frame itself
    panel->setTextFormat(Qt::PlainText);
    panel->setObjectName(QStringLiteral("Panel%1").arg(index));
    if (width > 0) {
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    } else {
        bar->addWidget(panel, 1);
    }
    return panel;
}

}  // namespace Look
