#include "bell.h"

#include <QApplication>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>

#include "gtk-shell-client-protocol.h"
#include "xdg-system-bell-v1-client-protocol.h"

#include <cstring>

namespace vantrelle {

namespace {

/// The connection to the Wayland compositor that Qt holds, or null when Qt
/// runs on anything else (X11, offscreen).
wl_display* qtWaylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.5 made the connection public; Qt 6.4 gives it only through its
    // private platform interface.
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
        return wayland->display();
    return nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
}

/// The compositor's globals that ring a bell, by their names in its registry.
struct BellGlobals {
    uint32_t systemBell = 0;
    uint32_t gtkShell = 0;
};

void onGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<BellGlobals*>(data);
    if (std::strcmp(interface, xdg_system_bell_v1_interface.name) == 0)
        globals->systemBell = name;
    else if (std::strcmp(interface, gtk_shell1_interface.name) == 0)
        globals->gtkShell = name;
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registryListener{onGlobal, onGlobalRemove};

} // namespace

/// The compositor's bell, bound on a queue of the program's own: Qt's
/// queue and its dispatching are never touched, and nothing this binding
/// receives reaches Qt.
class Bell::WaylandBell {
public:
    /// The bell the compositor offers on the display, or null when it offers
    /// none or the connection fails.
    static std::unique_ptr<WaylandBell> bind(wl_display* display)
    {
        std::unique_ptr<WaylandBell> bell(new WaylandBell(display));
        // The registry is made through a wrapper whose queue is ours, so
        // that its first events cannot land on Qt's queue.
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        if (!wrapper)
            return nullptr;
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), bell->m_queue);
        wl_registry* registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        if (!registry)
            return nullptr;
        BellGlobals globals;
        wl_registry_add_listener(registry, &registryListener, &globals);
        if (wl_display_roundtrip_queue(display, bell->m_queue) >= 0) {
            // Version 1 of either has the request.
            if (globals.systemBell != 0)
                bell->m_systemBell = static_cast<xdg_system_bell_v1*>(wl_registry_bind(
                    registry, globals.systemBell, &xdg_system_bell_v1_interface, 1));
            else if (globals.gtkShell != 0)
                bell->m_gtkShell = static_cast<gtk_shell1*>(
                    wl_registry_bind(registry, globals.gtkShell, &gtk_shell1_interface, 1));
        }
        wl_registry_destroy(registry);
        if (!bell->m_systemBell && !bell->m_gtkShell)
            return nullptr;
        return bell;
    }

    ~WaylandBell()
    {
        if (m_systemBell)
            xdg_system_bell_v1_destroy(m_systemBell);
        if (m_gtkShell)
            gtk_shell1_destroy(m_gtkShell);
        wl_event_queue_destroy(m_queue);
    }

    WaylandBell(const WaylandBell&) = delete;
    WaylandBell& operator=(const WaylandBell&) = delete;

    void ring()
    {
        // No surface: the bell is the desktop's, not tied to the window.
        if (m_systemBell)
            xdg_system_bell_v1_ring(m_systemBell, nullptr);
        else
            gtk_shell1_system_bell(m_gtkShell, nullptr);
        // Now, not when Qt next writes to the compositor.
        wl_display_flush(m_display);
    }

private:
    explicit WaylandBell(wl_display* display)
        : m_display(display), m_queue(wl_display_create_queue(display))
    {
    }

    wl_display* m_display;
    wl_event_queue* m_queue;
    xdg_system_bell_v1* m_systemBell = nullptr;
    gtk_shell1* m_gtkShell = nullptr;
};

Bell::Bell() = default;
Bell::~Bell() = default;

void Bell::ring()
{
    if (!m_lookedUp) {
        m_lookedUp = true;
        if (wl_display* display = qtWaylandDisplay())
            m_wayland = WaylandBell::bind(display);
    }
    if (m_wayland)
        m_wayland->ring();
    else
        QApplication::beep();
}

} // namespace vantrelle
