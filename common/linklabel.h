#pragma once
// Labels the pointer and keyboard can act on. LinkLabel reports the pointer moving over it,
// leaving it, and clicks; when it takes keyboard focus (links do), Enter or Space click it and
// it draws a focus frame round its text. Screen readers see it through LinkLabelAccessible: a
// link with a press action when it takes focus, static text otherwise. RxLabel is a LinkLabel
// drawn with a one-pixel shadow up and to the left in the palette's light colour, sized to its
// one line of text without the text document QLabel would build for it.

#include <QAccessibleWidget>
#include <QLabel>
#include <memory>

#include "textline.h"

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    ~LinkLabel() override;

    bool isLink() const { return focusPolicy() & Qt::TabFocus; }
    void click() { emit clicked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mouseMoved();
    void mouseLeft();
    void clicked();
    void focusEntered();
    void focusLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // When focused, a focus frame round the text drawn in textRect.
    void drawFocusFrame(QPainter& painter, const QRect& textRect);
    // The label's text drawn, or measured, in rect as QPainter::drawText(rect, alignment(),
    // text()) draws or measures it, from a line laid out once while the text and font stay the
    // same: a label repainted in part (a strip beside the animation, at each of its frames)
    // draws its glyphs without laying them out again.
    void drawLine(QPainter& painter, const QRect& rect);
    QRect lineBounds(QPainter& painter, const QRect& rect);

    // The line as a painter with font and direction would lay it out, or none where drawText
    // does more than one line and is left to do it.
    const TextLine* line(const QFont& font, Qt::LayoutDirection direction) const;

private:
    mutable std::unique_ptr<TextLine> line_;
};

class RxLabel : public LinkLabel {
    Q_OBJECT
public:
    explicit RxLabel(QWidget* parent = nullptr) : LinkLabel(parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};
