#include "fixedsize.h"

#include <QGuiApplication>

// Reaches into Qt's Wayland plugin: its xdg_toplevel, through the platform's native interface,
// and the moment Qt has queued a maximize for it. Checked with Qt 6.4; with any other Qt the
// program leaves the window system to it.
#if defined(Q_OS_LINUX) && QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && \
    QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr Qt::WindowStates Growing = Qt::WindowMaximized | Qt::WindowFullScreen;

void refuseToGrow(QWindow* window) {
    const Qt::WindowStates states = window->windowStates();
    if (!(states & Growing) || window->minimumSize() != window->maximumSize()) {
        return;
    }
    auto* toplevel = static_cast<xdg_toplevel*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel",
                                                                            window));
    if (!toplevel) {
        return;
    }
    // Qt has only queued the request, not sent it: the withdrawal follows in the same message,
    // and the compositor, finding nothing changed, configures nothing.
    if (states & Qt::WindowMaximized) {
        xdg_toplevel_unset_maximized(toplevel);
    }
    if (states & Qt::WindowFullScreen) {
        xdg_toplevel_unset_fullscreen(toplevel);
    }
    // Qt would otherwise take the window for maximized, and so would the title bar it draws.
    window->setWindowStates(states & ~Growing);
}

// Watches every window as the system makes it.
class Holder : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && !window->property(HeldProperty).toBool()) {
                window->setProperty(HeldProperty, true);
                connect(window, &QWindow::windowStateChanged, window,
                        [window] { refuseToGrow(window); });
            }
        }
        return false;
    }

private:
    static constexpr char HeldProperty[] = "kalinoraHeld";
};

}  // namespace

void holdFixedSizeWindows() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    qApp->installEventFilter(new Holder(qApp));
}

#else

void holdFixedSizeWindows() {}

#endif
