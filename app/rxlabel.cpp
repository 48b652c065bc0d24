/*
 * Paints a shadowed text and turns mouse, keyboard and focus events into the same three signals,
 * so a listener need not know which device was used. The accessible interface keeps no copy of the
 * label's state: it reads the label at each query, and its press ends in the same clicked signal.
 */
#include "rxlabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // Qt asks again with each base class's name, so subclasses of RxLabel match too.
    if (className == QLatin1String("RxLabel") && object && object->isWidgetType()) {
        return new RxLabelAccessible(static_cast<RxLabel*>(object));
    }
    return nullptr;
}

}  // namespace

RxLabel::RxLabel(QWidget* parent) : QLabel(parent) {
    // A static initialiser runs once, so later labels do not install the factory again.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
}

QSize RxLabel::sizeHint() const {
    // Room for the shadow: a 40x16 text asks for 41x17.
    return QLabel::sizeHint() + QSize(1, 1);
}

void RxLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With contents at 0,0 the text starts at 1,1 and its shadow at 0,0, inside the label.
    const QRect textRect = contentsRect().adjusted(1, 1, 0, 0);
    const int flags = int(alignment());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(-1, -1), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, flags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(textRect, flags, text()).adjusted(-1, -1, 1, 1) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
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
    // Dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void RxLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Not passed on to QLabel, so the key stays accepted and goes no further.
            emit clicked();
            break;
        default:
            QLabel::keyPressEvent(event);
    }
}

void RxLabel::focusInEvent(QFocusEvent* event) {
    emit mouseMoved();
    QLabel::focusInEvent(event);
}

void RxLabel::focusOutEvent(QFocusEvent* event) {
    emit mouseLeft();
    QLabel::focusOutEvent(event);
}

RxLabelAccessible::RxLabelAccessible(RxLabel* label) : QAccessibleWidget(label) {}

QAccessible::Role RxLabelAccessible::role() const {
    return label()->isLink() ? QAccessible::Link : QAccessible::StaticText;
}

QString RxLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = label()->accessibleName();
        return name.isEmpty() ? label()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QStringList RxLabelAccessible::actionNames() const {
    return label()->isLink() ? QStringList{pressAction()} : QStringList();
}

void RxLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && label()->isLink()) {
        label()->click();
    }
}
