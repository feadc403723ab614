#pragma once

// The window as a program: which command lines are the window's, and its
// start, from the application object to the end of its event loop.

namespace vantrelle {

/// Whether a command line is the window's: no arguments, or nothing but
/// Qt's own options (-platform NAME, -display DISPLAY, -style NAME, ...)
/// with their values. Any other is the terminal's.
bool isWindowCommandLine(int argc, char* argv[]);

/// Opens Form1 maximised and runs it until it is closed; returns the exit
/// status. Where no window can be opened, prints one line saying why on
/// stderr and ends the program with status 1.
int runWindow(int& argc, char* argv[]);

} // namespace vantrelle
