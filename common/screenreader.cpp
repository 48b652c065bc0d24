#include "screenreader.h"

#include <QAccessible>
#include <QWidget>

#if defined(KALINORA_ATSPI_BRIDGE)
// Qt 6.4 has no announcement: the text goes out as a change of the widget's description, which
// Orca speaks for the focused control. Qt's own event for that change carries no text, so the
// same event is sent, with the text, through Qt's private AT-SPI bridge.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

bool ScreenReader::canSpeak() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) || defined(KALINORA_ATSPI_BRIDGE)
    return true;
#else
    return false;
#endif
}

void ScreenReader::say(QWidget* widget, const QString& text) {
    if (!QAccessible::isActive()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(widget, text);
    QAccessible::updateAccessibility(&event);
#elif defined(KALINORA_ATSPI_BRIDGE)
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

#if defined(KALINORA_ATSPI_BRIDGE)
namespace {

QObject* unsaidCaret = nullptr;

// Passes every event on to the bridge, as Qt does with no handler, but the caret moves of one
// object.
void passAllButCaret(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextCaretMoved && event->object() == unsaidCaret) {
        return;
    }
    if (QPlatformAccessibility* bridge =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        bridge->notifyAccessibilityUpdate(event);
    }
}

}  // namespace
#endif

void ScreenReader::moveUnsaid(QWidget* widget, const std::function<void()>& move) {
#if defined(KALINORA_ATSPI_BRIDGE)
    if (QAccessible::isActive() && !unsaidCaret) {
        unsaidCaret = widget;
        const QAccessible::UpdateHandler before =
            QAccessible::installUpdateHandler(passAllButCaret);
        move();
        QAccessible::installUpdateHandler(before);
        unsaidCaret = nullptr;
        return;
    }
#else
    Q_UNUSED(widget);
#endif
    move();
}
