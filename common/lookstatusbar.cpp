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

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {}

StatusPanel::~StatusPanel() = default;

void StatusPanel::paintEvent(QPaintEvent* event) {
    const QString words = text();
    // Whatever QLabel draws otherwise (a frame, an indent, a margin, a shortcut, rich text,
    // disabled text, right to left), it draws itself.
    if (words.isEmpty() || !isEnabled() || textFormat() != Qt::PlainText || frameWidth() > 0 ||
        indent() > 0 || margin() != 0 || buddy() || layoutDirection() != Qt::LeftToRight ||
        words.isRightToLeft()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    const qsizetype cut = words.lastIndexOf(u' ') + 1;
    const TextLine* head =
        keep(head_, words.left(cut > 0 ? cut : words.size()), painter.font(), align);
    const TextLine* tail = cut > 0 && cut < words.size()
                               ? keep(tail_, words.mid(cut), painter.font(), align)
                               : nullptr;
    // The two parts stand on one baseline only where both have the same ascent and descent, as
    // the whole line would.
    if (!head ||
        (cut > 0 && cut < words.size() &&
         (!tail || tail->ascent() != head->ascent() || tail->height() != head->height()))) {
        QLabel::paintEvent(event);
        return;
    }
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QRect rect = contentsRect();
    if (!tail) {
        head->draw(painter, rect, align);
        return;
    }
    const qreal across = head->advance() + tail->advance();
    const QPointF origin = head->origin(rect, align, across);
    const QRectF bounds(origin, QSizeF(head->advance() + tail->width(), head->height()));
    // Clipped to the panel where it overflows it, as QLabel's text is.
    if (!QRectF(rect).contains(bounds)) {
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    head->drawAt(painter, origin);
    tail->drawAt(painter, origin + QPointF(head->advance(), 0));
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
