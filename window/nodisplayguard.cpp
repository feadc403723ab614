#include "nodisplayguard.h"

#include "qtoptions/qtoptions.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {

namespace {

// What Qt reported while it looked for a platform plugin that could start.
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

bool isSet(const char* variable) { return variable && *variable; }

std::string quoted(std::string_view text)
{
    std::string out(1, '\'');
    out += text;
    out += '\'';
    return out;
}

bool contains(const std::vector<std::string>& names, std::string_view prefix)
{
    for (const std::string& name : names)
        if (std::string_view(name).starts_with(prefix))
            return true;
    return false;
}

// What is missing, as the middle of the line.
std::string whatIsMissing(const PlatformFailure& f)
{
    // Where neither names one, Qt tries its default.
    if (!f.missing.empty())
        return "Qt has no platform plugin " + quoted(f.missing.front()) +
               (isSet(f.platformOption) ? " (-platform)"
                : isSet(f.platform)     ? " (QT_QPA_PLATFORM)"
                                        : " (Qt's default)");
    // A plugin that ended the start itself, with no other tried before it:
    // its own reason follows the line.
    if (f.pluginGaveReason && f.failed.empty()) {
        if (isSet(f.platformOption))
            return "Qt's platform plugin " + quoted(f.platformOption) + " (-platform) cannot start";
        if (isSet(f.platform))
            return "Qt's platform plugin " + quoted(f.platform) + " (QT_QPA_PLATFORM) cannot start";
        return "no Qt platform plugin could be started";
    }
    if (!isSet(f.display) && !isSet(f.waylandDisplay) && !isSet(f.displayOption))
        return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    std::vector<std::string> unreachable;
    // Without a named one, libwayland tries the socket wayland-0.
    if (contains(f.failed, "wayland"))
        unreachable.push_back(isSet(f.waylandDisplay)
                                  ? "the Wayland display " + quoted(f.waylandDisplay) +
                                        " (WAYLAND_DISPLAY)"
                                  : std::string("the Wayland display (WAYLAND_DISPLAY is not set)"));
    if (contains(f.failed, "xcb"))
        unreachable.push_back(
            isSet(f.displayOption) ? "the X display " + quoted(f.displayOption) + " (-display)"
            : isSet(f.display)     ? "the X display " + quoted(f.display) + " (DISPLAY)"
                                   : std::string("the X display (DISPLAY is not set)"));
    if (unreachable.empty())
        return "no Qt platform plugin could be started";
    std::string text = unreachable.front();
    if (unreachable.size() == 2)
        text = "neither " + unreachable[0] + " nor " + unreachable[1] + " can be reached";
    else
        text += " cannot be reached";
    return text;
}

// The line for a window that could not be opened, without its line break.
std::string noDisplayLine(const PlatformFailure& failure)
{
    return "vantrelle: cannot open the window: " + whatIsMissing(failure) +
           "; run it from the menu or a terminal of a desktop session, or see "
           "'vantrelle --help' for the lengths without a window";
}

// The plugin's name in Qt's 'Could not load the Qt platform plugin "xcb" in
// "" even though it was found.' and 'Could not find the Qt platform plugin
// "foo" in ""', the same in Qt 6.4 and 6.8.
std::optional<std::string> pluginNamed(std::string_view message, std::string_view opening)
{
    const std::size_t at = message.find(opening);
    if (at == std::string_view::npos)
        return std::nullopt;
    message.remove_prefix(at + opening.size());
    const std::size_t end = message.find('"');
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(message.substr(0, end));
}

// Qt's fatal message once it has no platform plugin left to try, the same in
// Qt 6.4 and 6.8: "This application failed to start because no Qt platform
// plugin could be initialized. Reinstalling the application may fix this
// problem." and the plugins it has. The line says all of that is worth
// saying.
constexpr std::string_view noPluginStarted = "no Qt platform plugin could be initialized";

// One guard at a time: a message handler is one function for the process.
// Qt calls it on whichever thread logs, its Wayland event thread among them,
// and may still be in it as the guard ends; so this is never freed, and
// what changes meanwhile is atomic or behind the lock.
struct Guarded {
    std::atomic<QtMessageHandler> previous{nullptr};
    std::mutex mutex;
    PlatformFailure failure; ///< behind the mutex
};
Guarded guarded;

// The line on stderr, after whatever the program wrote to stdout.
void say(std::string line)
{
    line += '\n';
    std::fflush(stdout);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (const QtMessageHandler previous = guarded.previous.load())
        previous(type, context, message);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    if (type != QtFatalMsg) {
        {
            const std::lock_guard lock(guarded.mutex);
            if (auto name = pluginNamed(view, "Could not load the Qt platform plugin \""))
                guarded.failure.failed.push_back(std::move(*name));
            if (auto name = pluginNamed(view, "Could not find the Qt platform plugin \""))
                guarded.failure.missing.push_back(std::move(*name));
        }
        passOn(type, context, message);
        return;
    }
    // The application object cannot be made: Qt would abort right after
    // this. The line, then Qt's reason where it has one of its own.
    const bool ownReason = view.find(noPluginStarted) == std::string_view::npos;
    std::string line;
    {
        const std::lock_guard lock(guarded.mutex);
        guarded.failure.pluginGaveReason = ownReason;
        line = noDisplayLine(guarded.failure);
    }
    say(line);
    if (ownReason)
        passOn(type, context, message);
    std::_Exit(1);
}

} // namespace

NoDisplayGuard::NoDisplayGuard(int argc, char* argv[])
{
    PlatformFailure failure;
    failure.display = std::getenv("DISPLAY");
    failure.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    failure.platform = std::getenv("QT_QPA_PLATFORM");
    // Qt takes -platform NAME over QT_QPA_PLATFORM, and its X11 plugin
    // -display DISPLAY over DISPLAY.
    failure.displayOption = qtOptionValue("display", argc, argv);
    failure.platformOption = qtOptionValue("platform", argc, argv);
    {
        const std::lock_guard lock(guarded.mutex);
        guarded.failure = std::move(failure);
    }
    // Before the application object Qt has no thread of its own that could
    // log between these two steps.
    guarded.previous.store(qInstallMessageHandler(handleMessage));
}

NoDisplayGuard::~NoDisplayGuard() { qInstallMessageHandler(guarded.previous.load()); }

void NoDisplayGuard::displayLost(std::string_view platform)
{
    std::string line;
    {
        const std::lock_guard lock(guarded.mutex);
        guarded.failure.failed.emplace_back(platform);
        line = noDisplayLine(guarded.failure);
    }
    say(line);
    std::_Exit(1);
}

} // namespace vantrelle
