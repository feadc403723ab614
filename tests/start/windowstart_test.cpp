// The window's start where no window can be opened, from command lines and
// environments that the program tests (tests/terminal/program_test.cpp) do
// not give: a Qt option that takes a value given last with none, Qt's
// options with two dashes, three displays named, and a Qt with no platform
// plugin at all. Each ends with the program's one line on stderr after
// Qt's own words, and status 1. Each program gets exactly the environment
// of its row: nothing of whoever runs the tests.

#include "run_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vantrelle::test::plainEnvironment;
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

struct StartRow {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment; ///< besides PATH, HOME, LANG and XDG_RUNTIME_DIR
    std::string line;                     ///< after "vantrelle: cannot open the window: "
    std::vector<std::string> qtBefore;    ///< Qt's own words before the line
    /// The program runs from a copy of the build's two programs whose qt.conf
    /// points Qt at an empty plugin directory.
    bool withoutPlugins = false;
};

void PrintTo(const StartRow& row, std::ostream* out)
{
    for (const std::string& argument : row.arguments)
        *out << " '" << argument << '\'';
}

const std::string noDisplay = "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

std::vector<std::string> xcbFailed(const std::string& display)
{
    return {"qt.qpa.xcb: could not connect to display " + display + '\n',
            "Could not load the Qt platform plugin \"xcb\""};
}

const std::vector<StartRow> startRows = {
    // Qt takes -platform with no value for none, its X11 plugin leaves
    // -display with no value to the program: the window is tried as if
    // neither were given.
    {"PlatformLastWithNoValue", {"-platform"}, {}, noDisplay, xcbFailed("")},
    {"DisplayLastWithNoValue", {"-display"}, {}, noDisplay, xcbFailed("")},
    {"PlatformTwoDashesLastWithNoValue", {"--platform"}, {}, noDisplay, xcbFailed("")},
    {"PlatformTwoDashes",
     {"--platform", "vantrelle-no-platform"},
     {},
     "Qt has no platform plugin 'vantrelle-no-platform' (-platform)",
     {"Could not find the Qt platform plugin \"vantrelle-no-platform\""}},
    {"DisplayTwoDashes",
     {"--platform", "xcb", "--display", unreachableX},
     {"DISPLAY=" + unreachableX2},
     "the X display '" + unreachableX + "' (-display) cannot be reached",
     xcbFailed(unreachableX)},
    // DISPLAY, WAYLAND_DISPLAY and -display: Qt tries Wayland and -display,
    // which wins over DISPLAY; the line names the two it tried.
    {"ThreeDisplaysNamed",
     {"-display", unreachableX},
     {"DISPLAY=" + unreachableX2, "WAYLAND_DISPLAY=" + unreachableWayland,
      "QT_QPA_PLATFORM=wayland;xcb"},
     "neither the Wayland display '" + unreachableWayland +
         "' (WAYLAND_DISPLAY) nor the X display '" + unreachableX + "' (-display) can be reached",
     {"Could not load the Qt platform plugin \"wayland\"",
      "qt.qpa.xcb: could not connect to display " + unreachableX + '\n'}},
    // Qt finds its plugins in its own directory whatever QT_PLUGIN_PATH or
    // QT_QPA_PLATFORM_PLUGIN_PATH add; a qt.conf beside the program is what
    // takes them away.
    {"NoPlatformPluginAtAll",
     {},
     {"DISPLAY=" + unreachableX},
     "Qt has no platform plugin 'xcb' (Qt's default)",
     {"Could not find the Qt platform plugin \"xcb\""},
     true},
    {"NoPlatformPluginAtAllNamed",
     {},
     {"DISPLAY=" + unreachableX, "QT_QPA_PLATFORM=xcb"},
     "Qt has no platform plugin 'xcb' (QT_QPA_PLATFORM)",
     {"Could not find the Qt platform plugin \"xcb\""},
     true},
};

class WindowStartTest : public ::testing::TestWithParam<StartRow> {};

TEST_P(WindowStartTest, EndsWithItsLineAfterQtsWords)
{
    ASSERT_TRUE(xDisplayIsFree(unreachableX) && xDisplayIsFree(unreachableX2))
        << "an X server listens on " << unreachableX << " or " << unreachableX2;
    const StartRow& row = GetParam();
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
    // Under an emulator, where the program's exec of the window program
    // cannot run, the window program is started as that exec would start it,
    // with the program's path as its argv[0]. The emulator gives the
    // emulated Qt the plugins of its machine in QT_PLUGIN_PATH; a Qt with no
    // plugins has that taken away again (qemu's -U).
    std::vector<std::string> argv = {VANTRELLE_WINDOW_LAUNCHER};
    if (argv.empty()) {
        argv.push_back(program.string());
    } else {
        argv.push_back(program.string());
        if (row.withoutPlugins)
            argv.insert(argv.end(), {"-U", "QT_PLUGIN_PATH"});
        argv.push_back(windowProgram.string());
    }
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());
    const vantrelle::test::Run run = runProgram(argv, plainEnvironment(scratch, row.environment));

    const std::string line = "vantrelle: cannot open the window: " + row.line + startHint;
    const std::size_t at = run.err.find(line);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_TRUE(at == 0 || run.err[at - 1] == '\n') << run.err;
    EXPECT_EQ(run.err.substr(at + line.size()), "") << "the line comes last\n" << run.err;
    const std::string before = run.err.substr(0, at);
    for (const std::string& words : row.qtBefore)
        EXPECT_NE(before.find(words), std::string::npos) << words << '\n' << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1) << "134 is an abort";
}

INSTANTIATE_TEST_SUITE_P(NoWindow, WindowStartTest, ::testing::ValuesIn(startRows),
                         [](const auto& info) { return info.param.name; });

} // namespace
