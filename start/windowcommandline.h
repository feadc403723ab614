#pragma once

// Which command lines are the window's. Plain C++: the choice is made before
// any Qt library is loaded, from a table of Qt's own options that the tests
// hold against Qt itself (tests/start/windowcommandline_test.cpp).

#include <span>
#include <string_view>

namespace vantrelle {

/// One of the options that Qt takes from every Widgets program, without its
/// dashes: "platform", "reverse".
struct QtOption {
    std::string_view name;
    bool takesValue;
};

/// The options of QCoreApplication, QGuiApplication, QApplication and the
/// X11 platform plugin, each read with one dash or two. Besides these Qt reads
/// -style=NAME, -stylesheet=FILE and -qmljsdebugger=ARGUMENTS.
std::span<const QtOption> qtOptions();

/// How many arguments from argv[i] on are one of Qt's options, with its
/// value where it takes one and one follows; 0 if argv[i] is none.
int qtOptionLength(int i, int argc, char* argv[]);

/// Whether a command line is the window's: no arguments, or nothing but
/// Qt's own options (-platform NAME, -display DISPLAY, -style NAME, ...)
/// with their values. Any other is the terminal's.
bool isWindowCommandLine(int argc, char* argv[]);

} // namespace vantrelle
