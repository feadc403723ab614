#include "bell.h"

#include <QApplication>

namespace vantrelle {

Bell::Bell() = default;
Bell::~Bell() = default;

// The system's own sound for a warning: Qt plays it with MessageBeep.
void Bell::ring() { QApplication::beep(); }

} // namespace vantrelle
