#pragma once
// A label drawn with a one-pixel shadow up and to the left in the palette's light colour, sized
// to its text, that reports the pointer moving over it, leaving it, and clicks on it.

#include <QLabel>

class RxLabel : public QLabel {
    Q_OBJECT
public:
    explicit RxLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void mouseMoved();
    void mouseLeft();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
