#pragma once

// The window is a program of its own, started for a window's command line
// with the arguments unchanged: on Linux vantrelle-window, in the package's
// own directory once installed and beside the program in the build tree.
// How it is started is the system's: one file for each beside this header.

namespace vantrelle {

/// Starts the window program with this command line, argv[0] included, and
/// returns the status this program ends with. On Linux the window program
/// takes this process's place, so that this returns only where it could not
/// be started, after one line on stderr saying why: status 1.
int startWindow(char* argv[]);

} // namespace vantrelle
