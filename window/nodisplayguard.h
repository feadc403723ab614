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

#include <string>
#include <vector>

namespace vantrelle {

/// What Qt reported while it looked for a platform plugin that could start.
struct PlatformFailure {
    std::vector<std::string> failed;  ///< plugins found but not started: "xcb"
    std::vector<std::string> missing; ///< plugins asked for but not installed
    /// Qt's fatal message came from a plugin itself ("Could not find DRM
    /// device!"), not from Qt having no plugin left to try.
    bool pluginGaveReason = false;
    const char* display = nullptr;        ///< DISPLAY, or null
    const char* displayOption = nullptr;  ///< Qt's -display DISPLAY, which wins, or null
    const char* waylandDisplay = nullptr; ///< WAYLAND_DISPLAY, or null
    const char* platform = nullptr;       ///< QT_QPA_PLATFORM, or null
    const char* platformOption = nullptr; ///< Qt's -platform NAME, which wins, or null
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
