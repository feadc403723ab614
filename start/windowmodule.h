#pragma once

// The window lives in a private module of the program, which is loaded only
// for a window's command line: a terminal's command line loads no Qt
// library. The module is found from the program's own directory: in the
// package's own directory once installed, beside the program in the build
// tree.

namespace vantrelle {

/// The module's entry point: runs the window until it is closed and returns
/// the exit status.
extern "C" int vantrelle_window_main(int argc, char* argv[]);

/// Loads the module and runs the window from it. Where the module cannot be
/// loaded, prints one line saying why on stderr and returns 1.
int runWindowModule(int argc, char* argv[]);

} // namespace vantrelle
