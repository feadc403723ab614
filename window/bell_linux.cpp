#include "bell.h"

#include "waylandbell.h"

#include <QApplication>

#ifdef VANTRELLE_QPA_WAYLAND_DISPLAY
#include <qpa/qplatformnativeinterface.h>
#endif

namespace vantrelle {

namespace {

/// The connection to the Wayland compositor that Qt holds, or null when Qt
/// runs on anything else (X11, offscreen).
wl_display* qtWaylandDisplay()
{
#ifdef VANTRELLE_QPA_WAYLAND_DISPLAY
    // Before 6.5 Qt gives the connection only through its private platform
    // interface (the build defines the macro for those releases).
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#else
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
        return wayland->display();
    return nullptr;
#endif
}

} // namespace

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
