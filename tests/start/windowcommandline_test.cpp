// Which command lines open the window and which are the terminal's, held
// against Qt itself: for each command line of the table, the arguments that
// Qt's own QApplication leaves to the program (tests/start/qt_arguments.cpp)
// are those that the choice of front end does not take for Qt's, and a
// command line is the window's exactly where Qt leaves nothing.
//
// Qt runs on its X11 platform, on a display of the test's own: there Qt
// takes the most options (its X11 plugin's -display, -name, -visual, -nograb
// and -dograb, and QGuiApplication's -geometry, -title and -icon). Elsewhere
// Qt leaves those to the program, which ignores them.

#include "qtoptions/qtoptions.h"
#include "start/windowcommandline.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Arguments = std::vector<std::string>;

struct ChoiceRow {
    std::string name;
    Arguments arguments;
};

void PrintTo(const ChoiceRow& row, std::ostream* out)
{
    for (const std::string& argument : row.arguments)
        *out << " '" << argument << '\'';
}

// A running X server of the test's own, :N, and a scratch directory for
// the programs it starts.
struct Display {
    pid_t server = -1;
    std::string name;
    std::unique_ptr<vantrelle::test::ScratchDirectory> scratch;
};
Display display;

using vantrelle::test::pointers;

// Xvfb writes its display's number to the -displayfd descriptor once it
// takes connections.
std::string startServer()
{
    int numbers[2];
    if (pipe(numbers) != 0)
        return {};
    std::vector<std::string> argv = {VANTRELLE_XVFB, "-displayfd", std::to_string(numbers[1]),
                                     "-screen", "0", "640x480x24", "-nolisten", "tcp"};
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numbers[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&display.server, argv[0].c_str(), &actions, nullptr,
                                    pointers(argv).data(), pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    close(numbers[1]);
    std::string number;
    if (spawned == 0) {
        pollfd fd = {numbers[0], POLLIN, 0};
        char c;
        while (poll(&fd, 1, 20000) == 1 && read(numbers[0], &c, 1) == 1 && c != '\n')
            number += c;
    } else {
        display.server = -1;
    }
    close(numbers[0]);
    return number.empty() ? std::string() : ':' + number;
}

class WindowCommandLineTest : public ::testing::TestWithParam<ChoiceRow> {
public:
    static void SetUpTestSuite()
    {
        display.name = startServer();
        display.scratch = std::make_unique<vantrelle::test::ScratchDirectory>();
    }
    static void TearDownTestSuite()
    {
        if (display.server > 0) {
            kill(display.server, SIGTERM);
            waitpid(display.server, nullptr, 0);
        }
        display.scratch.reset();
    }
};

// The arguments after argv[0] that Qt leaves to the program, or an error.
struct Judgement {
    Arguments left;
    std::string error;
};

Judgement qtLeaves(const Arguments& arguments)
{
    // Through the build's launcher (an emulator of the program's machine), if any.
    Arguments argv = {VANTRELLE_PROGRAM_LAUNCHER VANTRELLE_QT_ARGUMENTS};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const vantrelle::test::Run run = vantrelle::test::runProgram(
        argv, vantrelle::test::plainEnvironment(
                  *display.scratch, {"DISPLAY=" + display.name, "QT_QPA_PLATFORM=xcb"}));
    if (run.status != 0)
        return {{}, "Qt ended with status " + std::to_string(run.status) + ":\n" + run.err};
    Judgement judgement;
    for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos;
         at = end + 1)
        judgement.left.push_back(run.out.substr(at, end - at));
    return judgement;
}

// The arguments that the choice of front end does not take for Qt's.
Arguments tableLeaves(Arguments arguments)
{
    arguments.insert(arguments.begin(), "vantrelle");
    std::vector<char*> argv = pointers(arguments);
    const int argc = static_cast<int>(arguments.size());
    Arguments left;
    for (int i = 1; i < argc;) {
        const int length = vantrelle::qtOptionLength(i, argc, argv.data());
        if (length == 0)
            left.push_back(argv[i++]);
        i += length;
    }
    return left;
}

bool chosen(Arguments arguments)
{
    arguments.insert(arguments.begin(), "vantrelle");
    std::vector<char*> argv = pointers(arguments);
    return vantrelle::isWindowCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// The rows are made before the test's display runs: they name it so.
const std::string displayName = "<the test's display>";

TEST_P(WindowCommandLineTest, TakesWhatQtTakes)
{
    ASSERT_FALSE(display.name.empty()) << "Xvfb (" VANTRELLE_XVFB ") did not start";
    Arguments arguments = GetParam().arguments;
    for (std::string& argument : arguments)
        if (const std::size_t at = argument.find(displayName); at != std::string::npos)
            argument.replace(at, displayName.size(), display.name);
    const Judgement qt = qtLeaves(arguments);
    ASSERT_EQ(qt.error, "");
    EXPECT_EQ(tableLeaves(arguments), qt.left);
    EXPECT_EQ(chosen(arguments), qt.left.empty());
}

// A value that Qt accepts for each option that takes one: Qt acts on it
// (a platform that does not exist, or a display that cannot be reached,
// would end it).
std::string valueFor(std::string_view option)
{
    static const std::map<std::string_view, std::string> values = {
        {"platform", "xcb"},
        {"platformpluginpath", "/nonexistent"},
        {"platformtheme", "vantrelle-no-theme"},
        {"plugin", "vantrelle-no-plugin"},
        {"qwindowgeometry", "200x100+10+10"},
        {"geometry", "200x100+10+10"},
        {"qwindowicon", "/nonexistent.png"},
        {"icon", "/nonexistent.png"},
        {"style", "fusion"},
        {"stylesheet", "/nonexistent.qss"},
        {"name", "vantrelle-name"},
        {"visual", "0x21"},
        {"qmljsdebugger", "port:3768,block"},
    };
    if (option == "display")
        return displayName;
    const auto value = values.find(option);
    return value == values.end() ? "a value" : value->second;
}

std::vector<ChoiceRow> choiceRows()
{
    std::vector<ChoiceRow> rows = {
        {"NoArguments", {}},
        {"Design", {"dipole", "14.2"}},
        {"Help", {"--help"}},
        {"Version", {"--version"}},
        {"Csv", {"--csv", "dipole", "3.5"}},
        {"UnknownOption", {"-x"}},
        {"LoneDash", {"-"}},
        {"DoubleDash", {"--"}},
        {"EmptyArgument", {""}},
        {"SeveralOptions", {"-platform", "xcb", "-reverse", "--style", "fusion", "-nograb"}},
        {"OptionThenDesign", {"-style", "fusion", "dipole", "14.2"}},
        {"DesignThenOption", {"dipole", "14.2", "-reverse"}},
        // The = form, which Qt reads for only some options.
        {"StyleEquals", {"-style=fusion"}},
        {"StyleEqualsTwoDashes", {"--style=fusion"}},
        {"StylesheetEquals", {"-stylesheet=/nonexistent.qss"}},
        {"QmlDebuggerEquals", {"-qmljsdebugger=port:3768,block"}},
        {"QmlDebuggerEqualsTwoDashes", {"--qmljsdebugger=port:3768,block"}},
        {"StyleEqualsThenFlag", {"-style=fusion", "-reverse"}},
        {"StyleEqualsThenDesign", {"-style=fusion", "dipole"}},
        {"PlatformEquals", {"-platform=xcb"}},
        {"DisplayEquals", {"--display=" + displayName}},
        {"ReverseEquals", {"-reverse=1"}},
        {"StyleNamePrefix", {"-styles", "fusion"}},
        {"StyleNamePrefixEquals", {"-styles=fusion"}},
        {"ThreeDashes", {"---reverse"}},
        // Options that Qt had or has elsewhere: the terminal's where Qt
        // leaves them.
        {"Sync", {"-sync"}},
        {"Dialogs", {"-dialogs=none"}},
        {"FontEngine", {"-fontengine", "freetype"}},
    };
    for (const vantrelle::QtOption& option : vantrelle::qtOptions()) {
        const std::string name(option.name);
        Arguments oneDash = {'-' + name};
        Arguments twoDashes = {"--" + name};
        if (option.takesValue) {
            oneDash.push_back(valueFor(name));
            twoDashes.push_back(valueFor(name));
        }
        Arguments thenDesign = oneDash;
        thenDesign.insert(thenDesign.end(), {"dipole", "14.2"});
        rows.push_back({name, oneDash});
        rows.push_back({name + "TwoDashes", twoDashes});
        rows.push_back({name + "ThenDesign", thenDesign});
        // Qt's and the table's = forms are the same options.
        rows.push_back({name + "AfterEquals", {'-' + name + '=' + valueFor(name)}});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Choice, WindowCommandLineTest, ::testing::ValuesIn(choiceRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
