#pragma once
// One line of plain text, laid out once and drawn or measured as QPainter::drawText(rect,
// alignment, text) draws or measures it: laid out alike (at the top, its height its ascent and
// descent, its width unbounded) and placed in a rectangle alike, vertically by that height and
// across by its natural width or its advance. Kept while its text and font stay the same, it
// spares a label laying its text out at every paint.

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

class TextLine {
public:
    // The line as a painter with font and direction would lay text out, or none where drawText
    // does more than one line (breaks, tabs, decorations, right to left, justified) and is left
    // to do it.
    static std::unique_ptr<TextLine> make(const QString& text, const QFont& font,
                                          Qt::LayoutDirection direction, Qt::Alignment alignment);
    // The line kept in kept, made again only when its text or font changed.
    static const TextLine* keep(std::unique_ptr<TextLine>& kept, const QString& text,
                                const QFont& font, Qt::LayoutDirection direction,
                                Qt::Alignment alignment);

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    qreal width() const { return width_; }
    qreal height() const { return height_; }
    qreal leading() const { return leading_; }
    qreal ascent() const { return line().ascent(); }
    qreal advance() const { return line().horizontalAdvance(); }

    // Where the line's top left lies in rect, placed by alignment as if across wide.
    QPointF origin(const QRect& rect, Qt::Alignment alignment, qreal across) const;
    QRectF bounds(const QRect& rect, Qt::Alignment alignment) const;
    // Where the character at position begins, from the line's start.
    qreal x(int position) const { return line().cursorToX(position); }

    // The line's glyphs drawn with their top left at origin.
    void drawAt(QPainter& painter, const QPointF& origin) const;
    // Drawn in rect as drawText draws it, clipped to rect where it overflows it.
    void draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const;

private:
    QTextLine line() const { return layout_.lineAt(0); }

    QString text_;
    QFont font_;
    QTextLayout layout_;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal leading_ = 0;
};
