// The built program from a shell with no display: command lines and what
// they print on stdout and stderr, with the exit status; and the window
// asked for where none can be opened, which must end with one line and
// status 1, never an abort.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Result {
    std::string out;
    std::string err;
    int status = -1; ///< the exit status; 128 + the signal if one ended it
};

// Environment changes: a value to set, or nullopt to unset.
using Environment = std::map<std::string, std::optional<std::string>>;

// The environment of a shell with no display, changed as told.
std::vector<std::string> environmentWith(const Environment& changes)
{
    Environment all = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                       {"QT_QPA_PLATFORM", std::nullopt}};
    for (const auto& [name, value] : changes)
        all[name] = value;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!all.contains(entry.substr(0, entry.find('='))))
            environment.push_back(entry);
    }
    for (const auto& [name, value] : all)
        if (value)
            environment.push_back(name + '=' + *value);
    return environment;
}

// Runs the program to its end, or, with stopAt, ends it (SIGTERM) once its
// stderr holds that text.
Result runProgram(const std::vector<std::string>& arguments, const Environment& changes = {},
                  const char* stdoutFile = nullptr, const std::string& stopAt = {})
{
    std::vector<std::string> argv = {VANTRELLE_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    for (std::string& a : argv)
        argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char*> environmentPointers;
    for (std::string& e : environment)
        environmentPointers.push_back(e.data());
    environmentPointers.push_back(nullptr);

    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFile)
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    Result result;
    EXPECT_EQ(spawned, 0) << VANTRELLE_PROGRAM;
    if (spawned == 0) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* texts[2] = {&result.out, &result.err};
        int open = 2;
        while (open > 0 && poll(fds, 2, 20000) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                    continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    texts[i]->append(buffer, static_cast<std::size_t>(n));
                    if (!stopAt.empty() && result.err.find(stopAt) != std::string::npos)
                        kill(pid, SIGTERM);
                } else {
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        if (open > 0)
            kill(pid, SIGKILL); // no end within 20 s
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(out[0]);
    close(err[0]);
    return result;
}

const std::string usage = "usage: vantrelle [--csv] vertical|dipole FREQUENCY...\n"
                          "       vantrelle [--csv] beam C|W FREQUENCY...\n"
                          "       vantrelle [--help | --version]\n";

std::string usageError(const std::string& what) { return "vantrelle: " + what + '\n' + usage; }

const std::string range = "' is out of range: it must be from 1.8 to 450 MHz\n";
const std::string notANumber =
    "' is not a number: give it in MHz with a decimal point, such as 14.2\n";
const std::string badSpacing = "' is neither C nor W: give C for close or W for wide\n";

const std::string dipole35 = "Dipole Antenna Design - Freq: 3.5 MHZ\n"
                             "Length Of Each Leg Is: 67 FT.  3 IN.\n\n";
const std::string dipole71 = "Dipole Antenna Design - Freq: 7.1 MHZ\n"
                             "Length Of Each Leg Is: 33 FT.  2 IN.\n\n";
const std::string beamW142 = "Beam Antenna Design - Freq: 14.2 MHZ\n"
                             "Reflector - Driven: 15 FT.  1 IN.\n"
                             "Driven - Director: 12 FT.  6 IN.\n"
                             "Reflector Length: 35 FT.  2 IN.\n"
                             "Driven Length: 33 FT.  5 IN.\n"
                             "Director Length: 32 FT.  0 IN.\n\n";
const std::string beamW212 = "Beam Antenna Design - Freq: 21.2 MHZ\n"
                             "Reflector - Driven: 10 FT.  1 IN.\n"
                             "Driven - Director: 8 FT.  4 IN.\n"
                             "Reflector Length: 23 FT.  7 IN.\n"
                             "Driven Length: 22 FT.  4 IN.\n"
                             "Director Length: 21 FT.  5 IN.\n\n";
const std::string csvHeader = "design,frequency,spacing,length,feet,inches\r\n";

struct CommandRow {
    std::string name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

class CommandLineTest : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLineTest, PrintsItsOutputAndEndsWithItsStatus)
{
    const CommandRow& row = GetParam();
    const Result result = runProgram(row.arguments);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, row.status);
}

const CommandRow commandLines[] = {
    {"version", {"--version"}, "vantrelle " VANTRELLE_VERSION "\n", "", 0},
    {"dipole", {"dipole", "3.5"}, dipole35, "", 0},
    {"vertical", {"vertical", "7.15"},
     "Vertical Antenna Design - Freq: 7.15 MHZ\n"
     "Radiator Length: 32 FT.  8 IN.\n"
     "Radial Length: 26 FT. 1 IN.\n\n",
     "", 0},
    {"beam_wide_two_frequencies", {"beam", "W", "14.2", "21.2"}, beamW142 + beamW212, "", 0},
    {"beam_close_lower_case", {"beam", "c", "14.20"},
     "Beam Antenna Design - Freq: 14.20 MHZ\n"
     "Reflector - Driven: 10 FT.  6 IN.\n"
     "Driven - Director: 10 FT.  6 IN.\n"
     "Reflector Length: 35 FT.  2 IN.\n"
     "Driven Length: 33 FT.  5 IN.\n"
     "Director Length: 32 FT.  0 IN.\n\n",
     "", 0},
    {"dipole_three_frequencies", {"dipole", "3.5", "7.1", "3.5"}, dipole35 + dipole71 + dipole35,
     "", 0},
    // CSV: the frequency as given, the letter in capitals, records ending in CRLF.
    {"csv_dipole", {"--csv", "dipole", "3.5"}, csvHeader + "dipole,3.5,,leg,67,3\r\n", "", 0},
    {"csv_beam", {"--csv", "beam", "w", "14.20"},
     csvHeader + "beam,14.20,W,reflector-to-driven,15,1\r\n"
                 "beam,14.20,W,driven-to-director,12,6\r\n"
                 "beam,14.20,W,reflector,35,2\r\n"
                 "beam,14.20,W,driven,33,5\r\n"
                 "beam,14.20,W,director,32,0\r\n",
     "", 0},
    {"csv_after_the_design", {"vertical", "--csv", "7.1", "+7.1"},
     csvHeader + "vertical,7.1,,radiator,32,10\r\nvertical,7.1,,radial,26,3\r\n"
                 "vertical,+7.1,,radiator,32,10\r\nvertical,+7.1,,radial,26,3\r\n",
     "", 0},
    // Rejected frequencies: one line each, the others still printed, status 1.
    {"csv_good_too_high_and_word", {"--csv", "vertical", "7.1", "500", "abc"},
     csvHeader + "vertical,7.1,,radiator,32,10\r\nvertical,7.1,,radial,26,3\r\n",
     "vantrelle: frequency '500" + range + "vantrelle: frequency 'abc" + notANumber, 1},
    {"rejected_between_good_ones", {"dipole", "3.5", "1.79", "7.1"}, dipole35 + dipole71,
     "vantrelle: frequency '1.79" + range, 1},
    {"negative_is_a_number_out_of_range", {"dipole", "-3.5"}, "",
     "vantrelle: frequency '-3.5" + range, 1},
    {"beyond_double", {"dipole", "1e999"}, "", "vantrelle: frequency '1e999" + range, 1},
    {"empty_text", {"dipole", ""}, "", "vantrelle: frequency '" + notANumber, 1},
    {"decimal_comma", {"dipole", "3,5"}, "", "vantrelle: frequency '3,5" + notANumber, 1},
    {"line_break_stays_on_one_line", {"dipole", "3.5\n"}, "",
     "vantrelle: frequency '3.5\\n" + notANumber, 1},
    {"after_double_dash_an_operand", {"dipole", "--", "-inf", "--csv"}, "",
     "vantrelle: frequency '-inf" + notANumber + "vantrelle: frequency '--csv" + notANumber, 1},
    // The letter is judged by the Beam's check, after the frequency; said once.
    {"bad_letter_said_once", {"beam", "x", "14.2", "21.2"}, "",
     "vantrelle: spacing 'x" + badSpacing, 1},
    {"frequency_judged_before_letter", {"beam", "x", "500", "abc"}, "",
     "vantrelle: frequency '500" + range + "vantrelle: frequency 'abc" + notANumber, 1},
    {"letter_twice", {"beam", "WW", "14.2"}, "", "vantrelle: spacing 'WW" + badSpacing, 1},
    {"empty_letter", {"beam", "", "14.2"}, "", "vantrelle: spacing '" + badSpacing, 1},
    // Usage errors: status 2, the usage on stderr, nothing calculated.
    {"no_design", {"--csv"}, "", usageError("no design given: vertical, dipole or beam"), 2},
    {"unknown_design", {"Dipole", "3.5"}, "",
     usageError("unknown design 'Dipole': vertical, dipole or beam"), 2},
    {"no_frequency", {"dipole"}, "", usageError("no frequency given"), 2},
    {"beam_without_letter", {"beam"}, "",
     usageError("beam needs the spacing C or W before the frequencies"), 2},
    {"beam_number_for_letter", {"beam", "14.2", "21.2"}, "",
     usageError("beam needs the spacing C or W before the frequencies"), 2},
    {"beam_no_frequency", {"beam", "W"}, "", usageError("no frequency given"), 2},
    {"unknown_option", {"--metric", "dipole", "3.5"}, "", usageError("unknown option '--metric'"),
     2},
    {"unknown_option_after_frequency", {"dipole", "3.5", "-x"}, "",
     usageError("unknown option '-x'"), 2},
    {"qt_option_with_a_design", {"-platform", "offscreen", "dipole", "3.5"}, "",
     usageError("unknown option '-platform'"), 2},
};

INSTANTIATE_TEST_SUITE_P(Program, CommandLineTest, ::testing::ValuesIn(commandLines),
                         [](const auto& info) { return info.param.name; });

TEST(HelpTest, GoesToStdoutWithTheUsageAndEndsWell)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Result result = runProgram({option});
        EXPECT_TRUE(result.out.starts_with(usage)) << result.out;
        for (const char* word : {"--csv", "--version", "Exit status"})
            EXPECT_NE(result.out.find(word), std::string::npos) << word;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    // It wins over a design, as it would over a mistake after it.
    EXPECT_EQ(runProgram({"dipole", "--help", "-x"}).out, runProgram({"--help"}).out);
}

TEST(OutputTest, AResultThatCannotBeWrittenIsAnError)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const Result result = runProgram({"dipole", "3.5"}, {}, "/dev/full");
    EXPECT_EQ(result.err, "vantrelle: cannot write the output\n");
    EXPECT_EQ(result.status, 1);
}

// --- No display --------------------------------------------------------------

const std::string startHint = "; run it from the menu or a terminal of a desktop session, or "
                              "see 'vantrelle --help' for the lengths without a window\n";

// A display number that no server on this machine listens on, by its socket
// in the file system or in the abstract name space.
std::optional<std::string> unusedDisplay()
{
    std::ifstream unixSockets("/proc/net/unix");
    const std::string listed((std::istreambuf_iterator<char>(unixSockets)),
                             std::istreambuf_iterator<char>());
    for (int n = 7391; n < 7400; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (!std::filesystem::exists(socket) && listed.find(socket + '\n') == std::string::npos)
            return ':' + std::to_string(n);
    }
    return std::nullopt;
}

// Qt's fatal message once no platform plugin could start, which the
// program's line replaces.
const std::string qtGaveUp = "no Qt platform plugin could be initialized";

// The program's line on stderr, whole, once, and status 1 (never an abort);
// before it Qt's own words (qtBefore, each found), after it Qt's reason
// where Qt has one of its own (qtAfter, found), else nothing.
void expectLine(const Result& result, const std::string& line,
                const std::vector<std::string>& qtBefore, const std::string& qtAfter = {})
{
    const std::size_t at = result.err.find(line);
    ASSERT_NE(at, std::string::npos) << result.err;
    EXPECT_TRUE(at == 0 || result.err[at - 1] == '\n') << result.err;
    EXPECT_EQ(result.err.find(line, at + 1), std::string::npos) << "said once\n" << result.err;
    const std::string before = result.err.substr(0, at);
    const std::string after = result.err.substr(at + line.size());
    for (const std::string& words : qtBefore)
        EXPECT_NE(before.find(words), std::string::npos) << words << '\n' << result.err;
    if (qtAfter.empty())
        EXPECT_EQ(after, "");
    else
        EXPECT_NE(after.find(qtAfter), std::string::npos) << qtAfter << '\n' << result.err;
    EXPECT_EQ(result.err.find(qtGaveUp), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1) << "134 is an abort";
}

// What Qt's X11 plugin says when it finds no X server, and Qt after it.
std::vector<std::string> xcbFailed(const std::string& display)
{
    return {"could not connect to display " + display,
            "Could not load the Qt platform plugin \"xcb\""};
}

const std::string waylandFailed = "Could not load the Qt platform plugin \"wayland\"";

// A private XDG_RUNTIME_DIR, where Wayland's sockets are looked for.
struct RuntimeDirectory {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("vantrelle-runtime-" + std::to_string(getpid()));
    RuntimeDirectory()
    {
        std::filesystem::create_directory(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    ~RuntimeDirectory() { std::filesystem::remove_all(path); }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;
};

bool hasNoWaylandPlugin(const Result& result)
{
    return result.err.find("Qt has no platform plugin 'wayland'") != std::string::npos;
}

TEST(NoDisplayTest, NoneNamed)
{
    const std::string line = "vantrelle: cannot open the window: there is no display (neither "
                             "DISPLAY nor WAYLAND_DISPLAY is set)" + startHint;
    expectLine(runProgram({}), line, xcbFailed(""));
    // Qt's own options still lead to the window.
    expectLine(runProgram({"-style", "fusion", "-reverse"}), line, xcbFailed(""));
}

TEST(NoDisplayTest, XDisplayNamedButNotThere)
{
    const std::optional<std::string> display = unusedDisplay();
    if (!display)
        GTEST_SKIP() << "every display from :7391 to :7399 is in use";
    expectLine(runProgram({}, {{"DISPLAY", *display}}),
               "vantrelle: cannot open the window: the X display '" + *display +
                   "' (DISPLAY) cannot be reached" + startHint,
               xcbFailed(*display));
    // Qt's -display wins over DISPLAY, and the line names it.
    expectLine(runProgram({"-display", *display}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}),
               "vantrelle: cannot open the window: the X display '" + *display +
                   "' (-display) cannot be reached" + startHint,
               xcbFailed(*display));
}

TEST(NoDisplayTest, WaylandDisplayNamedButNotThere)
{
    const std::string socket = "vantrelle-test-" + std::to_string(getpid());
    const std::string line = "vantrelle: cannot open the window: the Wayland display '" + socket +
                             "' (WAYLAND_DISPLAY) cannot be reached" + startHint;
    Result withRuntime;
    {
        const RuntimeDirectory runtime;
        withRuntime = runProgram({}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socket},
                                      {"XDG_RUNTIME_DIR", runtime.path.string()}});
    }
    if (hasNoWaylandPlugin(withRuntime))
        GTEST_SKIP() << "Qt's Wayland platform plugin is not installed (qt6-wayland)";
    expectLine(withRuntime, line, {waylandFailed});
    // Without a runtime directory libwayland says so itself, straight to
    // stderr: that too is kept.
    expectLine(runProgram({}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socket},
                               {"XDG_RUNTIME_DIR", std::nullopt}}),
               line, {"XDG_RUNTIME_DIR is invalid or not set", waylandFailed});
}

// A compositor that takes the connection and closes it at once. Qt 6.4
// says so and ends the program itself, with status 1; Qt 6.8 reports its
// Wayland plugin as failed, and the program's line follows.
TEST(NoDisplayTest, WaylandCompositorThatHangsUp)
{
    const RuntimeDirectory runtime;
    const std::string socketName = "vantrelle-hangs-up";
    const std::filesystem::path socketPath = runtime.path / socketName;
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
    const Result result = runProgram({}, {{"QT_QPA_PLATFORM", "wayland"},
                                          {"WAYLAND_DISPLAY", socketName},
                                          {"XDG_RUNTIME_DIR", runtime.path.string()}});
    shutdown(listener, SHUT_RDWR); // ends the accept
    compositor.join();
    close(listener);
    if (hasNoWaylandPlugin(result))
        GTEST_SKIP() << "Qt's Wayland platform plugin is not installed (qt6-wayland)";
    if (result.err.find("cannot open the window") == std::string::npos) {
        EXPECT_NE(result.err.find("The Wayland connection broke"), std::string::npos)
            << result.err;
        EXPECT_EQ(result.status, 1);
    } else {
        expectLine(result,
                   "vantrelle: cannot open the window: the Wayland display '" + socketName +
                       "' (WAYLAND_DISPLAY) cannot be reached" + startHint,
                   {waylandFailed});
    }
}

// A platform plugin that ends the start with a reason of its own: the line,
// then Qt's reason. Without a DRM device Qt's eglfs plugin has no screen.
TEST(NoDisplayTest, PlatformPluginsOwnReasonFollowsTheLine)
{
    if (std::filesystem::exists("/dev/dri"))
        GTEST_SKIP() << "a DRM device is there: eglfs might open the window on it";
    const std::string cannotStart = "vantrelle: cannot open the window: Qt's platform plugin "
                                    "'eglfs' (QT_QPA_PLATFORM) cannot start" + startHint;
    expectLine(runProgram({}, {{"QT_QPA_PLATFORM", "eglfs"}}), cannotStart, {},
               "Could not find DRM device!");
    expectLine(runProgram({"-platform", "eglfs"}, {{"QT_QPA_PLATFORM", "xcb"}}),
               "vantrelle: cannot open the window: Qt's platform plugin 'eglfs' (-platform) "
               "cannot start" + startHint,
               {}, "Could not find DRM device!");
}

// Where the window does open, what Qt says while it starts still reaches
// stderr: here that a style named with Qt's own -style option is unknown.
TEST(WindowStartTest, QtsMessagesStillReachStderr)
{
    const std::string warning = "QApplication: invalid style override 'vantrelle-no-style'";
    const Result result = runProgram({"-style", "vantrelle-no-style"},
                                     {{"QT_QPA_PLATFORM", "offscreen"}}, nullptr, warning);
    EXPECT_NE(result.err.find(warning), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("cannot open the window"), std::string::npos) << result.err;
    EXPECT_EQ(result.status, 128 + SIGTERM) << "the window ran until it was ended";
}

// Warnings made fatal on purpose: Qt's warning is shown, and Qt aborts as
// it was asked to (here with no core file).
TEST(WindowStartTest, QtsFatalWarningIsShownBeforeItsAbort)
{
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const rlimit noCore{0, core.rlim_max};
    setrlimit(RLIMIT_CORE, &noCore);
    const RuntimeDirectory runtime;
    const Result result = runProgram({"-style", "nosuchstyle"},
                                     {{"QT_FATAL_WARNINGS", "1"}, {"QT_QPA_PLATFORM", "offscreen"},
                                      {"XDG_RUNTIME_DIR", runtime.path.string()}});
    setrlimit(RLIMIT_CORE, &core);
    EXPECT_NE(result.err.find("QApplication: invalid style override 'nosuchstyle'"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("cannot open the window"), std::string::npos) << result.err;
    EXPECT_EQ(result.status, 128 + SIGABRT);
}

} // namespace
