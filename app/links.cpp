#include "links.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include "look.h"
#include "rxlabel.h"

void OpenLink(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void HoverLink(RxLabel* label, const QString& address, QLabel* statusPanel) {
    Look::setTextColor(label, Look::Navy);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &RxLabel::mouseMoved, label, [label, address, statusPanel] {
        Look::setTextColor(label, Look::Blue);
        if (statusPanel) {
            statusPanel->setText(address);
        }
    });
    QObject::connect(label, &RxLabel::mouseLeft, label, [label, statusPanel] {
        Look::setTextColor(label, Look::Navy);
        if (statusPanel) {
            statusPanel->clear();
        }
    });
    if (!address.isEmpty()) {
        label->setFocusPolicy(Qt::TabFocus);
        QObject::connect(label, &RxLabel::clicked, label, [address] { OpenLink(address); });
    }
}
