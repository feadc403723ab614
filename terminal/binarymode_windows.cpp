/*
 * Switches a descriptor of the C runtime to untranslated bytes.
 */
#include "binarymode.h"

#include <fcntl.h>
#include <io.h>

namespace vantrelle::terminal {

void setBinaryMode(int fd) { _setmode(fd, _O_BINARY); }

} // namespace vantrelle::terminal
