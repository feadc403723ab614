#include "bell.h"

#include <QApplication>

namespace vantrelle {

// Windows has no Wayland: the pointer to its bell stays null.
class WaylandBell {};

Bell::Bell() = default;
Bell::~Bell() = default;

// The system's own sound for a warning: Qt plays it with MessageBeep.
void Bell::ring() { QApplication::beep(); }

} // namespace vantrelle
