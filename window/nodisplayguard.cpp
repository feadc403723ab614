#include "nodisplayguard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vantrelle {

namespace {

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
    if (!f.missing.empty())
        return "Qt has no platform plugin " + quoted(f.missing.front()) +
               " (named by QT_QPA_PLATFORM or -platform)";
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

// One guard at a time: a message handler is one function for the process.
struct Guarded {
    QtMessageHandler previous = nullptr;
    int stderrCopy = -1; ///< the real stderr, while fd 2 is held back
    int heldBack = -1;   ///< what was written to fd 2 meanwhile
    PlatformFailure failure;
};
Guarded* guarded = nullptr;

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray text = message.toUtf8();
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    if (auto name = pluginNamed(view, "Could not load the Qt platform plugin \""))
        guarded->failure.failed.push_back(std::move(*name));
    if (auto name = pluginNamed(view, "Could not find the Qt platform plugin \""))
        guarded->failure.missing.push_back(std::move(*name));
    if (type != QtFatalMsg) {
        if (guarded->previous)
            guarded->previous(type, context, message);
        return;
    }
    // No platform plugin could start: Qt would abort right after this.
    guarded->failure.display = std::getenv("DISPLAY");
    guarded->failure.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    std::string line = noDisplayLine(guarded->failure);
    line += '\n';
    writeAll(guarded->stderrCopy >= 0 ? guarded->stderrCopy : STDERR_FILENO, line);
    std::fflush(stdout);
    std::_Exit(1);
}

} // namespace

std::string noDisplayLine(const PlatformFailure& failure)
{
    return "vantrelle: cannot open the window: " + whatIsMissing(failure) +
           "; run it from the menu or a terminal of a desktop session, or see "
           "'vantrelle --help' for the lengths without a window";
}

NoDisplayGuard::NoDisplayGuard(int argc, char* argv[])
{
    guarded = new Guarded;
    // Qt's X11 plugin takes -display (or --display) DISPLAY over DISPLAY.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-display" || argument == "--display")
            guarded->failure.displayOption = argv[i + 1];
    }
    std::fflush(stderr);
    // fd 2 into an anonymous file for the while; if that cannot be had,
    // stderr stays as it is. Whoever asks Qt to tell how it looks for its
    // plugins (QT_DEBUG_PLUGINS) sees all of that as it comes, and the line
    // after it.
    if (qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") == 0)
        guarded->heldBack = ::memfd_create("vantrelle-stderr", MFD_CLOEXEC);
    if (guarded->heldBack >= 0) {
        guarded->stderrCopy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (guarded->stderrCopy < 0 || ::dup2(guarded->heldBack, STDERR_FILENO) < 0) {
            ::close(guarded->heldBack);
            guarded->heldBack = -1;
        }
    }
    guarded->previous = qInstallMessageHandler(handleMessage);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(guarded->previous);
    std::fflush(stderr);
    if (guarded->heldBack >= 0) {
        ::dup2(guarded->stderrCopy, STDERR_FILENO);
        const off_t size = ::lseek(guarded->heldBack, 0, SEEK_END);
        if (size > 0) {
            const auto length = static_cast<std::size_t>(size);
            void* const text = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, guarded->heldBack, 0);
            if (text != MAP_FAILED) {
                writeAll(STDERR_FILENO, std::string_view(static_cast<const char*>(text), length));
                ::munmap(text, length);
            }
        }
        ::close(guarded->heldBack);
    }
    if (guarded->stderrCopy >= 0)
        ::close(guarded->stderrCopy);
    delete guarded;
    guarded = nullptr;
}

} // namespace vantrelle
