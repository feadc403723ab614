// The window's start, from the program `vantrelle`. Where no window can be
// opened: the program's one line on stderr, after Qt's own words and before
// Qt's reason where a plugin gave one of its own, and status 1, never an
// abort. Where the window program is not there: a line naming the one it
// tried. Where the window does open: Qt's own messages still shown. Each
// program gets exactly the environment of its row: nothing of whoever runs
// the tests.

#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using vantrelle::test::plainEnvironment;
using vantrelle::test::Run;
using vantrelle::test::runProgram;
using vantrelle::test::ScratchDirectory;

// Displays that no X server here listens on: their sockets are neither in
// the file system nor in the abstract name space.
const std::string unreachableX = ":65031";
const std::string unreachableX2 = ":65032";
bool xDisplayIsFree(const std::string& display)
{
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    std::ifstream unixSockets("/proc/net/unix");
    const std::string listed((std::istreambuf_iterator<char>(unixSockets)),
                             std::istreambuf_iterator<char>());
    return !std::filesystem::exists(socket) && listed.find(socket + '\n') == std::string::npos;
}

// A Wayland socket name that is nowhere: the runtime directory is the row's own.
const std::string unreachableWayland = "vantrelle-no-compositor";

const std::string startHint = "; run it from the menu or a terminal of a desktop session, or "
                              "see 'vantrelle --help' for the lengths without a window\n";

// Qt's fatal message once no platform plugin could start, which the
// program's line replaces.
const std::string qtGaveUp = "no Qt platform plugin could be initialized";

// The program's line on stderr, whole, once, at the start of a line, and
// status 1 (never an abort); before it Qt's own words (qtBefore, each
// found), after it Qt's reason where a plugin gave one of its own (qtAfter,
// found), else nothing.
void expectLine(const Run& run, const std::string& line, const std::vector<std::string>& qtBefore,
                const std::string& qtAfter = {})
{
    const std::size_t at = run.err.find(line);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_TRUE(at == 0 || run.err[at - 1] == '\n') << run.err;
    EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << "said once\n" << run.err;
    const std::string before = run.err.substr(0, at);
    const std::string after = run.err.substr(at + line.size());
    for (const std::string& words : qtBefore)
        EXPECT_NE(before.find(words), std::string::npos) << words << '\n' << run.err;
    if (qtAfter.empty())
        EXPECT_EQ(after, "") << "the line comes last\n" << run.err;
    else
        EXPECT_NE(after.find(qtAfter), std::string::npos) << qtAfter << '\n' << run.err;
    EXPECT_EQ(run.err.find(qtGaveUp), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1) << "134 is an abort";
}

// The command that starts the window's command line `arguments` with the
// program `program`, whose window program is `windowProgram`. Under an
// emulator, where the program's exec of the window program cannot run, the
// window program is started as that exec would start it, with the program's
// path as its argv[0]. The emulator gives the emulated Qt the plugins of its
// machine in QT_PLUGIN_PATH; for a Qt with no plugins that is taken away
// again (qemu's -U).
std::vector<std::string> windowCommand(const std::filesystem::path& program,
                                       const std::filesystem::path& windowProgram,
                                       const std::vector<std::string>& arguments,
                                       bool withoutPlugins = false)
{
    std::vector<std::string> argv = {VANTRELLE_WINDOW_LAUNCHER};
    const bool emulated = !argv.empty();
    argv.push_back(program.string());
    if (emulated) {
        if (withoutPlugins)
            argv.insert(argv.end(), {"-U", "QT_PLUGIN_PATH"});
        argv.push_back(windowProgram.string());
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
}

// What Qt's X11 plugin says when it finds no X server, and Qt after it.
std::vector<std::string> xcbFailed(const std::string& display)
{
    return {"qt.qpa.xcb: could not connect to display " + display + '\n',
            "Could not load the Qt platform plugin \"xcb\""};
}

const std::string waylandFailed = "Could not load the Qt platform plugin \"wayland\"";
// Qt 6.4's Wayland plugin, started without a screen from the compositor.
const std::string qtStandInScreen = "Creating a fake screen in order for Qt not to crash";

bool hasNoWaylandPlugin(const Run& run)
{
    return run.err.find("Qt has no platform plugin 'wayland'") != std::string::npos;
}

struct StartRow {
    std::string name = {};
    std::vector<std::string> arguments = {};
    std::vector<std::string> environment = {}; ///< besides PATH, HOME, LANG and XDG_RUNTIME_DIR
    std::string line = {};                     ///< after "vantrelle: cannot open the window: "
    std::vector<std::string> qtBefore = {};    ///< Qt's own words before the line
    std::string qtAfter = {};                  ///< Qt's reason after it, where a plugin gave one
    /// The program runs from a copy of the build's two programs whose qt.conf
    /// points Qt at an empty plugin directory.
    bool withoutPlugins = false;
    bool withoutRuntimeDirectory = false; ///< no XDG_RUNTIME_DIR at all
    bool needsWaylandPlugin = false;      ///< skipped where Qt says it has none (qt6-wayland)
    /// Skipped where a DRM device is: eglfs might open the window on it.
    bool needsNoGraphicsDevice = false;
};

void PrintTo(const StartRow& row, std::ostream* out)
{
    for (const std::string& argument : row.arguments)
        *out << " '" << argument << '\'';
    for (const std::string& variable : row.environment)
        *out << ' ' << variable;
}

const std::string noDisplay = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

std::string xUnreachable(const std::string& display, const std::string& namedBy)
{
    return "the X display '" + display + "' (" + namedBy + ") cannot be reached";
}

const std::vector<StartRow> startRows = {
    {.name = "NoneNamed", .line = noDisplay, .qtBefore = xcbFailed("")},
    // Qt's own options still lead to the window.
    {.name = "NoneNamedWithQtsOptions",
     .arguments = {"-style", "fusion", "-reverse"},
     .line = noDisplay,
     .qtBefore = xcbFailed("")},
    {.name = "XDisplayNamedButNotThere",
     .environment = {"DISPLAY=" + unreachableX},
     .line = xUnreachable(unreachableX, "DISPLAY"),
     .qtBefore = xcbFailed(unreachableX)},
    // Qt's -display wins over DISPLAY, and the line names it.
    {.name = "DisplayOptionOverDisplay",
     .arguments = {"-display", unreachableX},
     .environment = {"DISPLAY=" + unreachableX2, "QT_QPA_PLATFORM=xcb"},
     .line = xUnreachable(unreachableX, "-display"),
     .qtBefore = xcbFailed(unreachableX)},
    // Qt takes -platform with no value for none, its X11 plugin leaves
    // -display with no value to the program: the window is tried as if
    // neither were given.
    {.name = "PlatformLastWithNoValue",
     .arguments = {"-platform"},
     .line = noDisplay,
     .qtBefore = xcbFailed("")},
    {.name = "DisplayLastWithNoValue",
     .arguments = {"-display"},
     .line = noDisplay,
     .qtBefore = xcbFailed("")},
    {.name = "PlatformTwoDashesLastWithNoValue",
     .arguments = {"--platform"},
     .line = noDisplay,
     .qtBefore = xcbFailed("")},
    // A -display with no value after one with a value: Qt's X11 plugin
    // uses the value, and the line names it.
    {.name = "DisplayThenDisplayWithNoValue",
     .arguments = {"-display", unreachableX, "-display"},
     .line = xUnreachable(unreachableX, "-display"),
     .qtBefore = xcbFailed(unreachableX)},
    {.name = "DisplayGivenTwice",
     .arguments = {"-display", unreachableX2, "-display", unreachableX},
     .line = xUnreachable(unreachableX, "-display"),
     .qtBefore = xcbFailed(unreachableX)},
    // An option's value is no option, even where it is spelt like one: here
    // "-display" is the X11 plugin's application name, and "-platform" the
    // name of a platform theme.
    {.name = "DisplaySpeltAsAValue",
     .arguments = {"-name", "-display", "-reverse"},
     .environment = {"DISPLAY=" + unreachableX, "QT_QPA_PLATFORM=xcb"},
     .line = xUnreachable(unreachableX, "DISPLAY"),
     .qtBefore = xcbFailed(unreachableX)},
    {.name = "PlatformSpeltAsAValue",
     .arguments = {"-platformtheme", "-platform", "-reverse"},
     .environment = {"QT_QPA_PLATFORM=vantrelle-no-platform"},
     .line = "Qt has no platform plugin 'vantrelle-no-platform' (QT_QPA_PLATFORM)",
     .qtBefore = {"Could not find the Qt platform plugin \"vantrelle-no-platform\""}},
    // Qt's -platform wins over QT_QPA_PLATFORM, and the line names it.
    {.name = "PlatformOptionOverQtQpaPlatform",
     .arguments = {"-platform", "vantrelle-no-platform"},
     .environment = {"QT_QPA_PLATFORM=xcb"},
     .line = "Qt has no platform plugin 'vantrelle-no-platform' (-platform)",
     .qtBefore = {"Could not find the Qt platform plugin \"vantrelle-no-platform\""}},
    {.name = "PlatformTwoDashes",
     .arguments = {"--platform", "vantrelle-no-platform"},
     .line = "Qt has no platform plugin 'vantrelle-no-platform' (-platform)",
     .qtBefore = {"Could not find the Qt platform plugin \"vantrelle-no-platform\""}},
    {.name = "DisplayTwoDashes",
     .arguments = {"--platform", "xcb", "--display", unreachableX},
     .environment = {"DISPLAY=" + unreachableX2},
     .line = xUnreachable(unreachableX, "-display"),
     .qtBefore = xcbFailed(unreachableX)},
    // DISPLAY, WAYLAND_DISPLAY and -display: Qt tries Wayland and -display,
    // which wins over DISPLAY; the line names the two it tried.
    {.name = "ThreeDisplaysNamed",
     .arguments = {"-display", unreachableX},
     .environment = {"DISPLAY=" + unreachableX2, "WAYLAND_DISPLAY=" + unreachableWayland,
                     "QT_QPA_PLATFORM=wayland;xcb"},
     .line = "neither the Wayland display '" + unreachableWayland +
             "' (WAYLAND_DISPLAY) nor the X display '" + unreachableX +
             "' (-display) can be reached",
     .qtBefore = {waylandFailed,
                  "qt.qpa.xcb: could not connect to display " + unreachableX + '\n'}},
    {.name = "WaylandDisplayNamedButNotThere",
     .environment = {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + unreachableWayland},
     .line = "the Wayland display '" + unreachableWayland + "' (WAYLAND_DISPLAY) cannot be reached",
     .qtBefore = {waylandFailed},
     .needsWaylandPlugin = true},
    // Without a runtime directory libwayland says so itself, straight to
    // stderr: that too is kept.
    {.name = "WaylandDisplayWithoutRuntimeDirectory",
     .environment = {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + unreachableWayland},
     .line = "the Wayland display '" + unreachableWayland + "' (WAYLAND_DISPLAY) cannot be reached",
     .qtBefore = {"XDG_RUNTIME_DIR is invalid or not set", waylandFailed},
     .withoutRuntimeDirectory = true,
     .needsWaylandPlugin = true},
    // A platform plugin that ends the start with a reason of its own: the
    // line, then Qt's reason. Without a DRM device Qt's eglfs plugin has no
    // screen.
    {.name = "PlatformPluginsOwnReasonFollowsTheLine",
     .environment = {"QT_QPA_PLATFORM=eglfs"},
     .line = "Qt's platform plugin 'eglfs' (QT_QPA_PLATFORM) cannot start",
     .qtAfter = "Could not find DRM device!",
     .needsNoGraphicsDevice = true},
    {.name = "PlatformOptionsOwnReasonFollowsTheLine",
     .arguments = {"-platform", "eglfs"},
     .environment = {"QT_QPA_PLATFORM=xcb"},
     .line = "Qt's platform plugin 'eglfs' (-platform) cannot start",
     .qtAfter = "Could not find DRM device!",
     .needsNoGraphicsDevice = true},
    // A plugin tried after another that failed ends the start with a reason
    // of its own: the line names what the first could not reach, and the
    // second plugin's reason follows it. Its EGL display is X11's, which
    // cannot be reached either.
    {.name = "SecondPluginsOwnReasonAfterTheFirstsDisplay",
     .environment = {"DISPLAY=" + unreachableX, "QT_QPA_PLATFORM=xcb;minimalegl"},
     .line = xUnreachable(unreachableX, "DISPLAY"),
     .qtBefore = xcbFailed(unreachableX),
     .qtAfter = "EGL error"},
    // Qt finds its plugins in its own directory whatever QT_PLUGIN_PATH or
    // QT_QPA_PLATFORM_PLUGIN_PATH add; a qt.conf beside the program is what
    // takes them away.
    {.name = "NoPlatformPluginAtAll",
     .environment = {"DISPLAY=" + unreachableX},
     .line = "Qt has no platform plugin 'xcb' (Qt's default)",
     .qtBefore = {"Could not find the Qt platform plugin \"xcb\""},
     .withoutPlugins = true},
    {.name = "NoPlatformPluginAtAllNamed",
     .environment = {"DISPLAY=" + unreachableX, "QT_QPA_PLATFORM=xcb"},
     .line = "Qt has no platform plugin 'xcb' (QT_QPA_PLATFORM)",
     .qtBefore = {"Could not find the Qt platform plugin \"xcb\""},
     .withoutPlugins = true},
};

class NoWindowTest : public ::testing::TestWithParam<StartRow> {};

TEST_P(NoWindowTest, EndsWithItsLineAfterQtsWords)
{
    ASSERT_TRUE(xDisplayIsFree(unreachableX) && xDisplayIsFree(unreachableX2))
        << "an X server listens on " << unreachableX << " or " << unreachableX2;
    const StartRow& row = GetParam();
    if (row.needsNoGraphicsDevice && std::filesystem::exists("/dev/dri"))
        GTEST_SKIP() << "a DRM device is there: eglfs might open the window on it";
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    std::filesystem::path program = VANTRELLE_PROGRAM;
    std::filesystem::path windowProgram = VANTRELLE_WINDOW_PROGRAM;
    if (row.withoutPlugins) {
        const std::filesystem::path bin = scratch.path() / "bin";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directory(scratch.path() / "plugins");
        for (const char* file : {VANTRELLE_PROGRAM, VANTRELLE_WINDOW_PROGRAM})
            std::filesystem::copy_file(file, bin / std::filesystem::path(file).filename());
        std::ofstream(bin / "qt.conf") << "[Paths]\nPlugins=" << (scratch.path() / "plugins").string()
                                       << '\n';
        program = bin / program.filename();
        windowProgram = bin / windowProgram.filename();
    }
    std::vector<std::string> environment = plainEnvironment(scratch, row.environment);
    if (row.withoutRuntimeDirectory)
        std::erase_if(environment, [](const std::string& variable) {
            return variable.starts_with("XDG_RUNTIME_DIR=");
        });
    const vantrelle::test::Run run =
        runProgram(windowCommand(program, windowProgram, row.arguments, row.withoutPlugins),
                   environment);
    if (row.needsWaylandPlugin && hasNoWaylandPlugin(run))
        GTEST_SKIP() << "Qt's Wayland platform plugin is not installed (qt6-wayland)";
    expectLine(run, "vantrelle: cannot open the window: " + row.line + startHint, row.qtBefore,
               row.qtAfter);
}

INSTANTIATE_TEST_SUITE_P(NoWindow, NoWindowTest, ::testing::ValuesIn(startRows),
                         [](const auto& info) { return info.param.name; });

// A compositor that takes the connection and closes it at once. Qt 6.8
// reports its Wayland plugin as failed, and the program's line follows.
// Qt 6.4 starts on a stand-in screen; the program then finds the connection
// broken and says the same line, unless Qt's own thread has seen the hang-up
// first and ended the program itself, with status 1 (or says so as the
// program ends). Never a crash.
TEST(WindowStartTest, WaylandCompositorThatHangsUp)
{
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string socketName = "vantrelle-hangs-up";
    const std::filesystem::path socketPath = scratch.path() / socketName;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    std::thread compositor([listener] {
        for (int client; (client = accept(listener, nullptr, nullptr)) >= 0;)
            close(client);
    });
    const vantrelle::test::Run run = runProgram(
        windowCommand(VANTRELLE_PROGRAM, VANTRELLE_WINDOW_PROGRAM, {}),
        plainEnvironment(scratch, {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + socketName}));
    shutdown(listener, SHUT_RDWR); // ends the accept
    compositor.join();
    close(listener);
    if (hasNoWaylandPlugin(run))
        GTEST_SKIP() << "Qt's Wayland platform plugin is not installed (qt6-wayland)";
    const std::string qtSawTheHangUp = "The Wayland connection broke. Did the Wayland compositor die?\n";
    if (run.err.find("cannot open the window") == std::string::npos) {
        EXPECT_NE(run.err.find(qtSawTheHangUp), std::string::npos) << run.err;
        EXPECT_EQ(run.status, 1);
    } else {
        // Qt's own thread may see the hang-up too, and say so before or after
        // the program's line: the rest is held as for any other start.
        vantrelle::test::Run withoutQtsSentence = run;
        if (const std::size_t at = run.err.find(qtSawTheHangUp); at != std::string::npos)
            withoutQtsSentence.err.erase(at, qtSawTheHangUp.size());
        const bool standIn = run.err.find(qtStandInScreen) != std::string::npos;
        expectLine(withoutQtsSentence,
                   "vantrelle: cannot open the window: the Wayland display '" + socketName +
                       "' (WAYLAND_DISPLAY) cannot be reached" + startHint,
                   {standIn ? qtStandInScreen : waylandFailed});
    }
}

// Where the window does open, what Qt says while it starts still reaches
// stderr: here that a style named with Qt's own -style option is unknown.
TEST(WindowStartTest, QtsMessagesStillReachStderr)
{
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string warning = "QApplication: invalid style override 'vantrelle-no-style'";
    const vantrelle::test::Run run =
        runProgram(windowCommand(VANTRELLE_PROGRAM, VANTRELLE_WINDOW_PROGRAM,
                                 {"-style", "vantrelle-no-style"}),
                   plainEnvironment(scratch, {"QT_QPA_PLATFORM=offscreen"}), warning);
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot open the window"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 128 + SIGTERM) << "the window ran until it was ended";
}

// Warnings made fatal on purpose: Qt's warning is shown, and Qt aborts as
// it was asked to (here with no core file).
TEST(WindowStartTest, QtsFatalWarningIsShownBeforeItsAbort)
{
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const rlimit noCore{0, core.rlim_max};
    setrlimit(RLIMIT_CORE, &noCore);
    const vantrelle::test::Run run = runProgram(
        windowCommand(VANTRELLE_PROGRAM, VANTRELLE_WINDOW_PROGRAM, {"-style", "nosuchstyle"}),
        plainEnvironment(scratch, {"QT_FATAL_WARNINGS=1", "QT_QPA_PLATFORM=offscreen"}));
    setrlimit(RLIMIT_CORE, &core);
    EXPECT_NE(run.err.find("QApplication: invalid style override 'nosuchstyle'"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("cannot open the window"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 128 + SIGABRT);
}

// Which window program the program starts: the one in the package's own
// directory (../libexec/vantrelle/ from the program's, once installed),
// else the one beside it (the build tree), with the command line unchanged;
// where neither is there, one line naming the installed one. A stand-in
// script says which was started, and with what.
struct WindowProgramRow {
    std::string name;
    bool installed;    ///< a window program in the package's own directory
    bool beside;       ///< and one beside the program
    std::string out;
    std::string err;
    int status;
};

class WindowProgramTest : public ::testing::TestWithParam<WindowProgramRow> {};

TEST_P(WindowProgramTest, IsFoundFromTheProgramsOwnDirectory)
{
    const WindowProgramRow& row = GetParam();
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path bin = scratch.path() / "bin";
    const std::filesystem::path installed =
        bin / VANTRELLE_WINDOW_PROGRAM_DIR / VANTRELLE_WINDOW_PROGRAM_NAME;
    const std::filesystem::path beside = bin / VANTRELLE_WINDOW_PROGRAM_NAME;
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(VANTRELLE_PROGRAM, bin / "vantrelle");
    for (const auto& [wanted, path, word] :
         {std::tuple(row.installed, installed, "installed"), std::tuple(row.beside, beside, "beside")}) {
        if (!wanted)
            continue;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\necho " << word << " \"$@\"\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::vector<std::string> argv = {VANTRELLE_PROGRAM_LAUNCHER};
    argv.insert(argv.end(), {(bin / "vantrelle").string(), "-reverse", "-style", "fusion"});
    const vantrelle::test::Run run = runProgram(argv, plainEnvironment(scratch));
    std::string err = row.err;
    if (const std::size_t at = err.find("INSTALLED"); at != std::string::npos)
        err.replace(at, 9, installed.string());
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.status, row.status);
}

const WindowProgramRow windowPrograms[] = {
    {"Installed", true, false, "installed -reverse -style fusion\n", "", 0},
    {"Beside", false, true, "beside -reverse -style fusion\n", "", 0},
    {"InstalledBeforeBeside", true, true, "installed -reverse -style fusion\n", "", 0},
    {"Neither", false, false, "",
     "vantrelle: cannot start the window: INSTALLED: No such file or directory\n", 1},
};

INSTANTIATE_TEST_SUITE_P(Start, WindowProgramTest, ::testing::ValuesIn(windowPrograms),
                         [](const auto& info) { return info.param.name; });

} // namespace
