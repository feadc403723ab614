#pragma once

// The options that Qt takes from the command line of every Widgets program
// (-platform NAME, -display DISPLAY, -reverse, ...), read as Qt reads them.
// Plain C++: `vantrelle` tells a window's command line by them before it
// loads any Qt library (start/), and the window program learns from them
// which display and platform plugin Qt was told to use (window/). The tests
// hold the table against Qt itself (tests/start/windowcommandline_test.cpp).

#include <span>
#include <string_view>

namespace vantrelle {

/// One of Qt's options, without its dashes: "platform", "reverse".
struct QtOption {
    std::string_view name;
    bool takesValue;
    /// Qt also reads the value in the same argument: -style=NAME.
    bool takesValueAfterEquals = false;
};

/// The options of QCoreApplication, QGuiApplication, QApplication and the
/// X11 platform plugin, each read with one dash or two.
std::span<const QtOption> qtOptions();

/// How many arguments from argv[i] on are one of Qt's options, with its
/// value where it takes one and one follows; 0 if argv[i] is none.
int qtOptionLength(int i, int argc, char* argv[]);

/// The value that Qt takes for one of its options that have it in the next
/// argument ("display", "platform"): that of the last one given with a
/// value, or null. A value is never an option of its own: in
/// "-title -display", -display is the title.
const char* qtOptionValue(std::string_view name, int argc, char* argv[]);

} // namespace vantrelle
