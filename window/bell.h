#pragma once

// The bell that a range error or a spacing error rings.
//
// Under X11 that is the X server's bell, which Qt rings. On a Wayland
// desktop Qt rings nothing, so the bell is asked of the compositor, over the
// connection Qt already holds: xdg_system_bell_v1 where the compositor has it
// (GNOME 47 and later, KDE Plasma 6), else the gtk_shell1 system bell (older
// GNOME). A compositor with neither rings no bell.

#include <memory>

namespace vantrelle {

#ifndef _WIN32
class WaylandBell;
#endif

class Bell {
public:
    Bell();
    ~Bell();
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    /// Rings the desktop's bell once.
    void ring();

private:
#ifndef _WIN32
    /// Looked up at the first ring, so that the start costs nothing; null
    /// under X11 and wherever the compositor offers neither bell.
    std::unique_ptr<WaylandBell> m_wayland;
    bool m_lookedUp = false;
#endif
};

} // namespace vantrelle
