#pragma once

// Which command lines are the window's. Plain C++: the choice is made before
// any Qt library is loaded, from the table of Qt's own options in
// qtoptions/, which the tests hold against Qt itself
// (tests/start/windowcommandline_test.cpp).

namespace vantrelle {

/// Whether a command line is the window's: no arguments, or nothing but
/// Qt's own options (-platform NAME, -display DISPLAY, -style NAME, ...)
/// with their values. Any other is the terminal's.
bool isWindowCommandLine(int argc, char* argv[]);

} // namespace vantrelle
