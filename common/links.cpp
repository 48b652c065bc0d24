#include "links.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

#include "linklabel.h"
#include "look.h"

void OpenLink(const QString& address, QWidget* owner) {
    if (QDesktopServices::openUrl(QUrl(address))) {
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf16(AppTitle),
                                QStringLiteral("Не удалось открыть адрес:\n") + address,
                                QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("LinkFailed"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab reaches the text, read as it takes the focus, where the address can be selected with
    // the keys and copied; the box would leave it to the mouse.
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        text->setFocusPolicy(Qt::StrongFocus);
    }
    // It opens on «OK», the text read once, as the alert's.
    box->button(QMessageBox::Ok)->setFocus();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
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
    QObject::connect(label, &LinkLabel::mouseMoved, label, over);
    QObject::connect(label, &LinkLabel::focusEntered, label, over);
    QObject::connect(label, &LinkLabel::mouseLeft, label, away);
    QObject::connect(label, &LinkLabel::focusLeft, label, away);
    if (!address.isEmpty()) {
        label->setFocusPolicy(Qt::TabFocus);
        QObject::connect(label, &LinkLabel::clicked, label,
                         [label, address] { OpenLink(address, label->window()); });
    }
}
