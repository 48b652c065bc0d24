#pragma once
// The full addresses the program opens, built from identity.h, and the two ways it uses them:
// OpenLink hands an address to the desktop (browser or mail program) and returns at once; HoverLink
// gives a LinkLabel the link look and behaviour (navy, blue under the pointer, hand pointer,
// optional status text, opens its address on a click).

#include <QString>

#include "identity.h"

class QLabel;
class LinkLabel;
class QWidget;

namespace Links {

inline QString site() {
    return QString::fromUtf16(SiteUrl);
}
inline QString page(const QString& name) {
    return QString::fromUtf16(PagesBaseUrl) + name;
}
inline QString download() {
    return QString::fromUtf16(DownloadUrl);
}
inline QString authorMail() {
    return QStringLiteral("mailto:") + QString::fromUtf16(AuthorEmail);
}

}  // namespace Links

// Opens a web page or a new mail message and returns at once. When the desktop has nothing to
// open it with, a small message over owner names the address, so that it can be copied.
void OpenLink(const QString& address, QWidget* owner);

// Makes label a link. With an address, a click opens it; with a status panel, the address is
// shown there while the pointer is over the label.
void HoverLink(LinkLabel* label, const QString& address = QString(), QLabel* statusPanel = nullptr);
