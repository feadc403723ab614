#include "binarymode.h"

namespace vantrelle::terminal {

// A POSIX descriptor passes bytes as they are.
void setBinaryMode(int) {}

} // namespace vantrelle::terminal
