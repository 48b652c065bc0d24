#include "screenreader.h"

#include <QAccessible>
#include <QWidget>

#ifdef Q_OS_LINUX
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

void ScreenReader::descriptionChanged(QWidget* widget) {
    say(widget, widget->accessibleDescription());
}

void ScreenReader::say(QWidget* widget, const QString& text) {
#ifdef Q_OS_LINUX
    // Only AT-SPI, and only while a screen reader listens.
    if (!QAccessible::isActive()) {
        return;
    }
    auto* bridge = dynamic_cast<QSpiAccessibleBridge*>(
        QGuiApplicationPrivate::platformIntegration()->accessibility());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!bridge || !accessible) {
        return;
    }
    // The same event Qt sends, from the object path Qt's bridge gives the widget, with the text.
    QDBusMessage event = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") +
            QString::number(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-description") << 0 << 0
          << QVariant::fromValue(QDBusVariant(text)) << QVariantMap();
    bridge->dBusConnection().send(event);
#else
    Q_UNUSED(widget);
    Q_UNUSED(text);
#endif
}
