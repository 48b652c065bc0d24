#include "linklabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

#include "lookfocus.h"

namespace {

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("LinkLabel") && object && object->isWidgetType()) {
        return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    }
    return nullptr;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setMouseTracking(true);
}

LinkLabel::~LinkLabel() = default;

const TextLine* LinkLabel::line(const QFont& font, Qt::LayoutDirection direction) const {
    return TextLine::keep(line_, text(), font, direction, alignment());
}

// A label that takes the focus is measured as QLabel measures the text of the document it gives
// such a label (one line: its natural width, and its ascent, descent and leading together, each
// rounded up), but from the line kept here: QLabel lays its document out anew twice for each
// measure. Any other label, or one with an indent or a frame, as QLabel measures it.
QSize LinkLabel::sizeHint() const {
    const TextLine* laid = focusPolicy() == Qt::NoFocus || indent() > 0 || frameWidth() > 0
                               ? nullptr
                               : line(QFont(font(), this), layoutDirection());
    if (!laid) {
        return QLabel::sizeHint();
    }
    const QMargins m = contentsMargins();
    const QSize frame(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
    return (QSize(qCeil(laid->width()), qCeil(laid->height() + laid->leading())) + frame)
        .expandedTo(minimumSize());
}

// One line, not wrapped: as wide and as high as at its most comfortable.
QSize LinkLabel::minimumSizeHint() const {
    return focusPolicy() == Qt::NoFocus ? QLabel::minimumSizeHint() : sizeHint();
}

void LinkLabel::drawLine(QPainter& painter, const QRect& rect) {
    if (const TextLine* laid = line(painter.font(), painter.layoutDirection())) {
        laid->draw(painter, rect, alignment());
    } else {
        painter.drawText(rect, int(alignment()), text());
    }
}

QRect LinkLabel::lineBounds(QPainter& painter, const QRect& rect) {
    const TextLine* laid = line(painter.font(), painter.layoutDirection());
    return laid ? laid->bounds(rect, alignment()).toAlignedRect()
                : painter.boundingRect(rect, int(alignment()), text());
}

void LinkLabel::drawFocusFrame(QPainter& painter, const QRect& textRect) {
    if (!hasFocus()) {
        return;
    }
    // A plain frame, with nothing filled behind the text, whatever the style draws for focus:
    // it has to stand out from the window and leave the text its contrast.
    const QRect frame = lineBounds(painter, textRect).adjusted(-1, -1, 1, 1) & rect();
    Look::drawFocusFrame(painter, frame, this);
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

// A label that takes the focus is measured as QLabel measures the text of its document (one
// line: its natural width, and its ascent, descent and leading together, each rounded up), but
// without the document; any other as QLabel measures it.
QSize RxLabel::sizeHint() const {
    if (focusPolicy() == Qt::NoFocus) {
        return QLabel::sizeHint() + QSize(1, 1);
    }
    // The line it is drawn from, as a painter on the label has its font, where there is one.
    QSize text;
    if (const TextLine* laid = line(QFont(font(), this), layoutDirection())) {
        text = QSize(qCeil(laid->width()), qCeil(laid->height() + laid->leading()));
    } else {
        QTextLayout layout(this->text(), font(), const_cast<RxLabel*>(this));
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(QWIDGETSIZE_MAX);
        layout.endLayout();
        text = QSize(qCeil(line.naturalTextWidth()),
                     qCeil(line.ascent() + line.descent() + line.leading()));
    }
    const QMargins m = contentsMargins();
    const QSize frame(m.left() + m.right() + 2 * margin(), m.top() + m.bottom() + 2 * margin());
    // One pixel more each way for the shadow.
    return text + frame + QSize(1, 1);
}

// QLabel gives a label that can take the focus a text document of its own as it is polished,
// to draw and measure the text with. This one draws and measures its text itself, so it is
// polished as a label without focus; the document, costlier than the rest of the label, is
// built only if it ever takes the focus.
bool RxLabel::event(QEvent* event) {
    const Qt::FocusPolicy policy = focusPolicy();
    if (event->type() != QEvent::Polish || policy == Qt::NoFocus) {
        return LinkLabel::event(event);
    }
    setFocusPolicy(Qt::NoFocus);
    const bool handled = LinkLabel::event(event);
    setFocusPolicy(policy);
    return handled;
}

void RxLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect textRect = contentsRect().adjusted(1, 1, 0, 0);
    painter.setPen(palette().color(QPalette::Light));
    drawLine(painter, textRect.translated(-1, -1));
    painter.setPen(palette().color(foregroundRole()));
    drawLine(painter, textRect);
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

// A label that names another says so, as Qt's own labels do.
QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> LinkLabelAccessible::relations(
    QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Labelled) && label()->buddy()) {
        found.append(
            {QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
    }
    return found;
}

QStringList LinkLabelAccessible::actionNames() const {
    return label()->isLink() ? QStringList{pressAction()} : QStringList();
}

void LinkLabelAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && label()->isLink()) {
        label()->click();
    }
}
