#pragma once

// The command line's arguments as UTF-8, as the terminal reads and echoes
// them. On Linux they are the bytes that were given. On Windows the C
// runtime gives main() the arguments in the system's ANSI code page, which
// cannot hold every character typed: they are taken from the system's
// UTF-16 command line instead.

namespace vantrelle {

/// Replaces argc and argv with the command line in UTF-8 where the system's
/// own differs; the new arguments live until the program ends.
void useUtf8Arguments(int& argc, char**& argv);

} // namespace vantrelle
