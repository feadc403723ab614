#pragma once

// The window as a program: its start, from the application object to the end
// of its event loop. The window program (main.cpp) is started by `vantrelle`
// for a window's command line, no arguments or only Qt's own options, and
// gets that command line unchanged, argv[0] included, so that Qt names the
// application and its X11 window class after the program's name as it was
// typed.

namespace vantrelle {

/// Opens Form1 maximised and runs it until it is closed; returns the exit
/// status. Where no window can be opened, prints one line saying why on
/// stderr and ends the program with status 1.
int runWindow(int& argc, char* argv[]);

} // namespace vantrelle
