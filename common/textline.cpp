/*
 * A text is shaped once into a QTextLayout, and from then on only placed and painted. Callers go
 * through keep, which hands back the held line or has make build another; make answers null for
 * text it leaves to drawText, so the result must be tested before use. Drawing then takes a
 * rectangle, turns it into a top left point with origin, and paints the finished layout there.
 */
#include "textline.h"

#include <QPainter>
#include <algorithm>

std::unique_ptr<TextLine> TextLine::make(const QString& text, const QFont& font,
                                         Qt::LayoutDirection direction, Qt::Alignment alignment) {
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
               c == QChar(0x9c);
    });
    if (!plain || text.isEmpty() || font.underline() || font.overline() || font.strikeOut() ||
        direction != Qt::LeftToRight || (alignment & Qt::AlignJustify)) {
        return nullptr;
    }
    auto made = std::make_unique<TextLine>();
    made->text_ = text;
    made->font_ = font;
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    // Left here whatever was asked for: the requested alignment is applied later by origin, so one
    // layout serves a rectangle of any width.
    option.setAlignment(Qt::AlignLeft);
    made->layout_.setText(text);
    made->layout_.setFont(font);
    made->layout_.setTextOption(option);
    // Without the cache QTextLayout drops its shaping after endLayout and would have to redo it at
    // the next draw.
    made->layout_.setCacheEnabled(true);
    made->layout_.beginLayout();
    QTextLine first = made->layout_.createLine();
    // 16777216 units wide, so that the line does not wrap; the text's real extent is read back as
    // its natural width.
    first.setLineWidth(0x01000000);
    first.setPosition(QPointF(0, 0));
    made->layout_.endLayout();
    made->width_ = first.naturalTextWidth();
    made->height_ = first.ascent() + first.descent();
    made->leading_ = first.leading();
    return made;
}

const TextLine* TextLine::keep(std::unique_ptr<TextLine>& kept, const QString& text,
                               const QFont& font, Qt::LayoutDirection direction,
                               Qt::Alignment alignment) {
    if (!kept || kept->text() != text || kept->font() != font) {
        kept = make(text, font, direction, alignment);
    }
    // The line still belongs to kept, so the pointer holds only until a later call replaces it.
    return kept.get();
}

QPointF TextLine::origin(const QRect& rect, Qt::Alignment alignment, qreal across) const {
    const qreal x = alignment & Qt::AlignRight     ? rect.width() - across
                    : alignment & Qt::AlignHCenter ? (rect.width() - across) / 2
                                                   : 0;
    const qreal y = alignment & Qt::AlignBottom    ? rect.height() - height_
                    : alignment & Qt::AlignVCenter ? (rect.height() - height_) / 2
                                                   : 0;
    return QPointF(rect.x() + x, rect.y() + y);
}

QRectF TextLine::bounds(const QRect& rect, Qt::Alignment alignment) const {
    return QRectF(origin(rect, alignment, width_), QSizeF(width_, height_));
}

void TextLine::drawAt(QPainter& painter, const QPointF& origin) const {
    line().draw(&painter, origin);
}

void TextLine::draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const {
    // Clipped to rect where it overflows it, as drawText clips.
    const bool clip = !QRectF(rect).contains(bounds(rect, alignment));
    if (clip) {
        // The narrowed clip must not outlive this call, and intersecting keeps whatever clip the
        // caller had set.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    drawAt(painter, origin(rect, alignment, advance()));
    if (clip) {
        painter.restore();
    }
}
