#include "displayconnection.h"

namespace vantrelle {

// The system's own windows: no connection of the program's to a display
// server that could be lost.
bool displayConnectionBroken() { return false; }

} // namespace vantrelle
