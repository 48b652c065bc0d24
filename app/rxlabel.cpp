#include "rxlabel.h"

#include <QMouseEvent>
#include <QPainter>

RxLabel::RxLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
}

QSize RxLabel::sizeHint() const {
    return QLabel::sizeHint() + QSize(1, 1);
}

void RxLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect textRect = contentsRect().adjusted(1, 1, 0, 0);
    const int flags = int(alignment());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(-1, -1), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, flags, text());
}

void RxLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

void RxLabel::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QLabel::leaveEvent(event);
}

void RxLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}
