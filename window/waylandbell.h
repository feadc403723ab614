#pragma once

// The compositor's bell on a Wayland connection: xdg_system_bell_v1 where
// the compositor offers it (GNOME 47 and later, KDE Plasma 6), else the
// gtk_shell1 system bell (older GNOME). Plain libwayland-client, with the
// requests that wayland-scanner writes from the protocols; no Qt.

#include <memory>

struct gtk_shell1;
struct wl_display;
struct wl_event_queue;
struct xdg_system_bell_v1;

namespace vantrelle {

class WaylandBell {
public:
    /// The bell the compositor offers on the connection, or null when it
    /// offers none or the connection fails. Its objects live on an event
    /// queue of their own: the queue of whoever else uses the connection
    /// (Qt) and its dispatching are never touched, and nothing this binding
    /// receives reaches them.
    static std::unique_ptr<WaylandBell> bind(wl_display* display);

    ~WaylandBell();
    WaylandBell(const WaylandBell&) = delete;
    WaylandBell& operator=(const WaylandBell&) = delete;

    /// Rings the bell once, at once.
    void ring();

private:
    WaylandBell(wl_display* display, wl_event_queue* queue);

    wl_display* m_display;
    wl_event_queue* m_queue; ///< never null
    xdg_system_bell_v1* m_systemBell = nullptr;
    gtk_shell1* m_gtkShell = nullptr;
};

} // namespace vantrelle
