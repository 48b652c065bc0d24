#include "fixedsize.h"

#include <QGuiApplication>

#ifdef Q_OS_LINUX
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdint>

namespace {

// xdg_toplevel's requests that take a maximize or a full screen back, by their numbers in the
// protocol (stable since its first version).
constexpr std::uint32_t UnsetMaximized = 10;
constexpr std::uint32_t UnsetFullscreen = 12;

constexpr Qt::WindowStates Growing = Qt::WindowMaximized | Qt::WindowFullScreen;

void refuseToGrow(QWindow* window) {
    const Qt::WindowStates states = window->windowStates();
    if (!(states & Growing) || window->minimumSize() != window->maximumSize()) {
        return;
    }
    auto* toplevel =
        static_cast<wl_proxy*>(QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "xdg_toplevel", window));
    if (!toplevel) {
        return;
    }
    // Qt has only queued the request, not sent it: the withdrawal follows in the same message,
    // and the compositor, finding nothing changed, configures nothing.
    for (const auto& [state, unset] : {std::pair{Qt::WindowMaximized, UnsetMaximized},
                                       std::pair{Qt::WindowFullScreen, UnsetFullscreen}}) {
        if (states & state) {
            wl_proxy_marshal_flags(toplevel, unset, nullptr, wl_proxy_get_version(toplevel), 0);
        }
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
