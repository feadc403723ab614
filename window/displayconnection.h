#pragma once

namespace vantrelle {

/// True when the application object has been made on a display server that
/// has already closed its connection. A Wayland compositor that takes the
/// connection and hangs up at once leaves Qt 6.4's Wayland plugin started on
/// a stand-in screen, where showing a window crashes (Qt 6.8's plugin fails
/// to start instead).
bool displayConnectionBroken();

} // namespace vantrelle
