#pragma once

// The connection to the Wayland compositor that Qt holds (Linux).

struct wl_display;

namespace vantrelle {

/// Qt's connection to the compositor, or null when Qt runs on anything else
/// (X11, offscreen).
wl_display* qtWaylandDisplay();

} // namespace vantrelle
