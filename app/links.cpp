/*
 * Gives a label the behaviour of a link: navy at rest, blue under the pointer or with the focus,
 * its address shown in the status panel if there is one, and opened through the desktop on a
 * click.
 */
#include "links.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include "linklabel.h"
#include "look.h"

void OpenLink(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

void HoverLink(LinkLabel* label, const QString& address, QLabel* statusPanel) {
    Look::setTextColor(label, Look::Navy);
    label->setCursor(Qt::PointingHandCursor);
    // Keyboard focus counts as the pointer being over the label.
    const auto over = [label, address, statusPanel] {
        Look::setTextColor(label, Look::Blue);
        if (statusPanel) {
            statusPanel->setText(address);
        }
    };
    const auto away = [label, statusPanel] {
        Look::setTextColor(label, Look::Navy);
        if (statusPanel) {
            statusPanel->clear();
        }
    };
    // The label is the context of these connections, so they end with it; a status panel has to
    // live as long.
    QObject::connect(label, &LinkLabel::mouseMoved, label, over);
    QObject::connect(label, &LinkLabel::focusEntered, label, over);
    QObject::connect(label, &LinkLabel::mouseLeft, label, away);
    QObject::connect(label, &LinkLabel::focusLeft, label, away);
    // Without an address the label still changes colour but takes no focus and opens nothing.
    if (!address.isEmpty()) {
        label->setFocusPolicy(Qt::TabFocus);
        QObject::connect(label, &LinkLabel::clicked, label, [address] { OpenLink(address); });
    }
}
