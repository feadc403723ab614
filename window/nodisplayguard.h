#pragma once

// Where no window can be opened, Qt ends the program from inside the
// application object's constructor: the platform plugin warns that it could
// not connect to the display, Qt names the plugins it has and calls qFatal,
// which aborts (SIGABRT, a core dump). A user at a terminal with no display
// needs one line instead: what was missing and how to start the window.
//
// NoDisplayGuard stands around the constructor. Meanwhile it holds back what
// is written to stderr, Qt's messages and what libraries such as libwayland
// or Xlib print themselves, and notes which platform plugins failed. If Qt's
// fatal message comes, it prints that one line and ends the program with
// status 1. Otherwise, once the guard ends, everything held back goes to
// stderr as it would have, and nothing else has changed.

#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {

/// What Qt reported while it looked for a platform plugin that could start.
struct PlatformFailure {
    std::vector<std::string> failed;  ///< plugins found but not started: "xcb"
    std::vector<std::string> missing; ///< plugins named but not installed
    const char* display = nullptr;        ///< DISPLAY, or null
    const char* displayOption = nullptr;  ///< Qt's -display DISPLAY, which wins, or null
    const char* waylandDisplay = nullptr; ///< WAYLAND_DISPLAY, or null
};

/// The line for a window that could not be opened, without its line break:
/// "vantrelle: cannot open the window: ...".
std::string noDisplayLine(const PlatformFailure& failure);

class NoDisplayGuard {
public:
    /// The program's arguments, as the application object will get them.
    NoDisplayGuard(int argc, char* argv[]);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

} // namespace vantrelle
