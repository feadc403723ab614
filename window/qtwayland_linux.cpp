#include "qtwayland.h"

#include "displayconnection.h"

#include <QGuiApplication>

#ifdef VANTRELLE_QPA_WAYLAND_DISPLAY
#include <qpa/qplatformnativeinterface.h>
#endif

#include <wayland-client.h>

namespace vantrelle {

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

// libwayland keeps the first error of a connection, a hang-up among them.
bool displayConnectionBroken()
{
    wl_display* display = qtWaylandDisplay();
    return display && wl_display_get_error(display) != 0;
}

} // namespace vantrelle
