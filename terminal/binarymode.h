#pragma once

namespace vantrelle::terminal {

/// Makes a file descriptor pass bytes as they are. On Windows the C
/// runtime's text mode would turn each "\n" written into "\r\n" (so a CSV
/// record's "\r\n" into "\r\r\n"), each "\r\n" read into "\n", and stop
/// reading at a Ctrl-Z; POSIX has no text mode.
void setBinaryMode(int fd);

} // namespace vantrelle::terminal
