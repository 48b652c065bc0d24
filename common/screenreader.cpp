#include "screenreader.h"

#include <QAccessible>
#include <QWidget>

// Speaks through Qt's own AT-SPI bridge, which is private to Qt: checked with Qt 6.4, whose
// description-change event carries no text. With any other Qt nothing more is said than Qt says.
#if defined(Q_OS_LINUX) && QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && \
    QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define KALINORA_ATSPI_BRIDGE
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
#ifdef KALINORA_ATSPI_BRIDGE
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
