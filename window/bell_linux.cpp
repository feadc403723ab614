/*
 * Rings the compositor's bell if one was bound, else Qt's beep.
 */
#include "bell.h"

#include "qtwayland.h"
#include "waylandbell.h"

#include <QApplication>

namespace vantrelle {

Bell::Bell() = default;
Bell::~Bell() = default;

void Bell::ring()
{
    if (!m_lookedUp) {
        // Set before the attempt, so a failed bind is never retried.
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
