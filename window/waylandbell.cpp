#include "waylandbell.h"

#include "gtk-shell-client-protocol.h"
#include "xdg-system-bell-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace vantrelle {

namespace {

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

std::unique_ptr<WaylandBell> WaylandBell::bind(wl_display* display)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    if (!queue)
        return nullptr;
    std::unique_ptr<WaylandBell> bell(new WaylandBell(display, queue));
    // The registry is made through a wrapper of the display whose queue is
    // ours, so that its first events cannot land on the default queue.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!wrapper)
        return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    if (!registry)
        return nullptr;
    BellGlobals globals;
    wl_registry_add_listener(registry, &registryListener, &globals);
    if (wl_display_roundtrip_queue(display, queue) >= 0) {
        // Version 1 of either has the request.
        if (globals.systemBell != 0)
            bell->m_systemBell = static_cast<xdg_system_bell_v1*>(
                wl_registry_bind(registry, globals.systemBell, &xdg_system_bell_v1_interface, 1));
        else if (globals.gtkShell != 0)
            bell->m_gtkShell = static_cast<gtk_shell1*>(
                wl_registry_bind(registry, globals.gtkShell, &gtk_shell1_interface, 1));
    }
    wl_registry_destroy(registry);
    if (!bell->m_systemBell && !bell->m_gtkShell)
        return nullptr;
    return bell;
}

WaylandBell::WaylandBell(wl_display* display, wl_event_queue* queue)
    : m_display(display), m_queue(queue)
{
}

WaylandBell::~WaylandBell()
{
    if (m_systemBell)
        xdg_system_bell_v1_destroy(m_systemBell);
    if (m_gtkShell)
        gtk_shell1_destroy(m_gtkShell);
    wl_event_queue_destroy(m_queue);
}

void WaylandBell::ring()
{
    // No surface: the bell is the desktop's, not tied to the window.
    if (m_systemBell)
        xdg_system_bell_v1_ring(m_systemBell, nullptr);
    else
        gtk_shell1_system_bell(m_gtkShell, nullptr);
    // Now, not when Qt next writes to the compositor.
    wl_display_flush(m_display);
}

} // namespace vantrelle
