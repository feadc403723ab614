#pragma once

// Where no window can be opened, Qt ends the program from inside the
// application object's constructor: the platform plugin warns that it could
// not connect to the display, Qt names the plugins it has and calls qFatal,
// which aborts (SIGABRT, a core dump). A user at a terminal with no display
// needs to be told, in a line of the program's own, what was missing and how
// to start the window.
//
// NoDisplayGuard stands around the constructor. It leaves stderr alone:
// whatever Qt, its plugins, libwayland, Xlib or a sanitizer write reaches it
// as it comes, however the program ends. It passes Qt's messages on
// unchanged and notes from them which platform plugins failed. If Qt's fatal
// message comes, it prints the line, then Qt's own reason where that says
// more than that no platform plugin could be started, and ends the program
// with status 1.

#include <string_view>

namespace vantrelle {

class NoDisplayGuard {
public:
    /// The program's arguments, as the application object will get them.
    NoDisplayGuard(int argc, char* argv[]);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

    /// The application object was made, but the platform plugin `platform`
    /// ("wayland") has already lost its display: prints the line as for a
    /// display that cannot be reached and ends the program with status 1.
    [[noreturn]] void displayLost(std::string_view platform);
};

} // namespace vantrelle
