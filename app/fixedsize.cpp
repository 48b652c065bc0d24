#include "fixedsize.h"

#include <QGuiApplication>

// Reaches into Qt's Wayland plugin: its xdg_toplevel, through the platform's native interface,
// the moment Qt has queued a maximize for it, and the client library it loaded. Qt 6.4 and 6.8
// alike offer a maximize to a window that cannot grow.
#if defined(KALINORA_HOLD_FIXED_SIZE)
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr Qt::WindowStates Growing = Qt::WindowMaximized | Qt::WindowFullScreen;

// Wayland's client library, as Qt's Wayland plugin loaded it: the program is not linked with it,
// which every other platform would load for nothing. The protocol header's own request functions
// call it by name; these send the same requests, named by the same header, through it.
class Client {
public:
    static const Client* get() {
        static const Client client;
        return client.marshal_ && client.version_ ? &client : nullptr;
    }

    void send(xdg_toplevel* toplevel, uint32_t opcode) const {
        auto* proxy = reinterpret_cast<wl_proxy*>(toplevel);
        marshal_(proxy, opcode, nullptr, version_(proxy), 0);
    }

private:
    using Marshal = wl_proxy* (*)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t,
                                  ...);
    using Version = uint32_t (*)(wl_proxy*);

    Client() {
        if (void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
            marshal_ = reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal_flags"));
            version_ = reinterpret_cast<Version>(dlsym(library, "wl_proxy_get_version"));
        }
    }

    Marshal marshal_ = nullptr;
    Version version_ = nullptr;
};

void refuseToGrow(QWindow* window) {
    const Qt::WindowStates states = window->windowStates();
    if (!(states & Growing) || window->minimumSize() != window->maximumSize()) {
        return;
    }
    auto* toplevel = static_cast<xdg_toplevel*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("xdg_toplevel",
                                                                            window));
    const Client* client = Client::get();
    if (!toplevel || !client) {
        return;
    }
    // Qt has only queued the request, not sent it: the withdrawal follows in the same message,
    // and the compositor, finding nothing changed, configures nothing.
    if (states & Qt::WindowMaximized) {
        client->send(toplevel, XDG_TOPLEVEL_UNSET_MAXIMIZED);
    }
    if (states & Qt::WindowFullScreen) {
        client->send(toplevel, XDG_TOPLEVEL_UNSET_FULLSCREEN);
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
