#pragma once
// A label drawn with a one-pixel shadow up and to the left in the palette's light colour, sized
// to its text, that reports the pointer moving over it, leaving it, and clicks on it. When it
// takes keyboard focus (link labels do), Enter or Space click it, and focus counts as the
// pointer being over it. Screen readers see it through RxLabelAccessible: a link when it can
// be clicked, static text otherwise.

#include <QAccessibleWidget>
#include <QLabel>

class RxLabel : public QLabel {
    Q_OBJECT
public:
    explicit RxLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool isLink() const { return focusPolicy() & Qt::TabFocus; }
    void click() { emit clicked(); }

signals:
    void mouseMoved();
    void mouseLeft();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class RxLabelAccessible : public QAccessibleWidget {
public:
    explicit RxLabelAccessible(RxLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    RxLabel* label() const { return static_cast<RxLabel*>(widget()); }
};
