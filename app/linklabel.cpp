/*
 * Makes labels act as links by turning pointer, key and focus events into signals; whoever
 * connects to these decides on colours and on what a click does. RxLabel paints its text itself,
 * with a highlight, but shares the focus frame. The accessible interface presents a label to
 * screen readers as a link or as plain text, as isLink says, and sends their press action through
 * click.
 */
#include "linklabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // Qt asks with the class names up the inheritance chain, so a derived label is matched here
    // too. The name is what makes the cast below valid.
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType()) {
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    }
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    // A static, so the factory is installed once, with the first label made, however many follow.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

void LinkLabel::drawFocusFrame(QPainter& painter, const QRect& textRect) {
    if (!hasFocus()) {
        return;
    }
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame follows the text rather than the whole label: its bounds widened by a pixel on
    // each side, then cut to the label so that nothing is drawn outside.
    focus.rect =
        painter.boundingRect(textRect, int(alignment()), text()).adjusted(-1, -1, 1, 1) & rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, contentsRect());
    }
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    // Handled here: whatever lies under the label must not see the pointer as over itself.
    event->accept();
}

void LinkLabel::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release goes to the label that was pressed even if the pointer has left it, so dragging
    // off before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The key stops here: passed on, Enter could also press a dialog's default button.
            emit clicked();
            break;
        default:
            QLabel::keyPressEvent(event);
    }
}

void LinkLabel::focusInEvent(QFocusEvent* event) {
    emit focusEntered();
    QLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event) {
    emit focusLeft();
    QLabel::focusOutEvent(event);
}

QSize RxLabel::sizeHint() const {
    // One pixel more each way for the highlight beside the text.
    return QLabel::sizeHint() + QSize(1, 1);
}

void RxLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // With contents starting at 0,0 the text starts at 1,1 and its light copy at 0,0. The copy is
    // drawn first, so the text covers it where they overlap.
    const QRect textRect = contentsRect().adjusted(1, 1, 0, 0);
    const int flags = int(alignment());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(-1, -1), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textRect, flags, text());
    drawFocusFrame(painter, textRect);
}

LinkLabelAccessible::LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label) {}

QAccessible::Role LinkLabelAccessible::role() const {
    return label()->isLink() ? QAccessible::Link : QAccessible::StaticText;
}

QString LinkLabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = label()->accessibleName();
        return name.isEmpty() ? label()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QStringList LinkLabelAccessible::actionNames() const {
    return label()->isLink() ? QStringList{pressAction()} : QStringList();
}

void LinkLabelAccessible::doAction(const QString& actionName) {
    // Checked again here, as a caller may ask for the action without consulting actionNames.
    if (actionName == pressAction() && label()->isLink()) {
        label()->click();
    }
}
