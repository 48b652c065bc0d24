// Status bar panels as the windows' forms lay them out.

#include "lookstatusbar.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QtMath>

#include "textline.h"

namespace Look {

namespace {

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

// A text drawn in two parts: the head, up to and with its last space, and the tail's line, the
// rest laid out behind the last letter before it and a space, drawn from the middle of that space
// on and placed so that its space falls where the head's is (shift from the head's start). A
// text without a space, or ending in one, is all head.
struct StatusPanel::Parts {
    const TextLine* head = nullptr;
    const TextLine* tail = nullptr;
    qreal shift = 0;
    qreal space = 0;
};

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {}

StatusPanel::~StatusPanel() = default;

// Whatever QLabel draws otherwise (a frame, an indent, a margin, a shortcut, rich text, disabled
// text, right to left, another alignment than to the left), it draws itself; italic text too,
// whose letters lean over the space the parts are joined in.
bool StatusPanel::drawsItself(const QString& words) const {
    return !words.isEmpty() && isEnabled() && textFormat() == Qt::PlainText && frameWidth() == 0 &&
           !font().italic() && indent() <= 0 && margin() == 0 && !buddy() &&
           layoutDirection() == Qt::LeftToRight && !words.isRightToLeft() &&
           (QStyle::visualAlignment(Qt::LeftToRight, alignment()) & Qt::AlignLeft);
}

std::optional<StatusPanel::Parts> StatusPanel::parts(const QString& words, const QFont& font) {
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    const int cut = int(words.lastIndexOf(u' ')) + 1;
    Parts parts;
    if (cut == 0 || cut == int(words.size())) {
        parts.head = TextLine::keep(head_, words, font, Qt::LeftToRight, align);
        return parts.head ? std::optional(parts) : std::nullopt;
    }
    // Characters common to all scripts (digits, signs, spaces) take the script of the letter
    // they follow, and with it its shaping and spacing; the space is spaced by what follows it.
    int letter = cut - 1;
    while (letter > 0 && !ownScript(words, letter - 1)) {
        --letter;
    }
    const int letterLength =
        letter > 0 ? (letter >= 2 && words.at(letter - 1).isLowSurrogate() ? 2 : 1) : 0;
    parts.head = TextLine::keep(head_, words.left(cut), font, Qt::LeftToRight, align);
    parts.tail = TextLine::keep(
        tail_, words.mid(letter - letterLength, letterLength) + u' ' + words.mid(cut), font,
        Qt::LeftToRight, align);
    // Both parts stand on one baseline only where they have the same ascent and descent.
    if (!parts.head || !parts.tail || parts.tail->ascent() != parts.head->ascent() ||
        parts.tail->height() != parts.head->height()) {
        return std::nullopt;
    }
    parts.shift = parts.head->x(cut - 1) - parts.tail->x(letterLength);
    parts.space = parts.shift + (parts.tail->x(letterLength) + parts.tail->x(letterLength + 1)) / 2;
    return parts;
}

void StatusPanel::setText(const QString& text) {
    const QString old = QLabel::text();
    if (text == old) {
        return;
    }
    // The same words before the last space, in a panel whose width the new text does not change:
    // only what lies right of the middle of that space can change.
    int steady = 0;
    const qsizetype cut = text.lastIndexOf(u' ') + 1;
    if (minimumWidth() == maximumWidth() && cut > 0 && cut < text.size() && old.size() > cut &&
        QStringView(old).left(cut) == QStringView(text).left(cut) && drawsItself(old) &&
        drawsItself(text)) {
        if (const auto laid = parts(text, QFont(font(), this)); laid && laid->tail) {
            steady = qMax(0, qFloor(laid->space));
        }
    }
    if (steady != steady_) {
        steady_ = steady;
        setContentsMargins(steady, 0, 0, 0);
    }
    QLabel::setText(text);
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    const QString words = text();
    std::optional<Parts> laid;
    if (drawsItself(words)) {
        laid = parts(words, QFont(font(), this));
    }
    if (!laid) {
        if (steady_ != 0) {
            // QLabel draws in the contents: all of the panel again, from the next frame.
            steady_ = 0;
            setContentsMargins(0, 0, 0, 0);
            return;
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(-steady_, 0, 0, 0);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (!laid->tail) {
        laid->head->draw(painter, area, alignment());
        return;
    }
    const QPointF origin =
        laid->head->origin(area, alignment(), laid->shift + laid->tail->advance());
    const QRectF bounds(origin, QSizeF(laid->shift + laid->tail->width(), laid->head->height()));
    if (!QRectF(area).contains(bounds)) {
        // Clipped to the panel where it overflows it, as QLabel's text is.
        painter.setClipRect(area, Qt::IntersectClip);
    }
    laid->head->drawAt(painter, origin);
    // The letter before the tail is the head's to draw.
    const QRectF tailArea =
        QRectF(area) & QRectF(QPointF(origin.x() + laid->space, 0), QPointF(width(), height()));
    painter.setClipRect(tailArea.toAlignedRect(), Qt::IntersectClip);
    laid->tail->drawAt(painter, origin + QPointF(laid->shift, 0));
}

StatusPanel* addStatusPanel(QStatusBar* bar, int index, int width) {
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
