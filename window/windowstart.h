#pragma once

// The window as a program: its start, from the application object to the end
// of its event loop.

namespace vantrelle {

/// Opens Form1 maximised and runs it until it is closed; returns the exit
/// status. Where no window can be opened, prints one line saying why on
/// stderr and ends the program with status 1.
int runWindow(int& argc, char* argv[]);

} // namespace vantrelle
