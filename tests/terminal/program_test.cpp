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
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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

void expectOneLine(const Result& result, const std::string& line)
{
    EXPECT_EQ(result.err, line);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1) << "134 is an abort";
}

TEST(NoDisplayTest, NoneNamed)
{
    expectOneLine(runProgram({}),
                  "vantrelle: cannot open the window: there is no display (neither DISPLAY nor "
                  "WAYLAND_DISPLAY is set)" + startHint);
    // Qt's own options still lead to the window.
    expectOneLine(runProgram({"-style", "fusion", "-reverse"}),
                  "vantrelle: cannot open the window: there is no display (neither DISPLAY nor "
                  "WAYLAND_DISPLAY is set)" + startHint);
}

TEST(NoDisplayTest, XDisplayNamedButNotThere)
{
    const std::optional<std::string> display = unusedDisplay();
    if (!display)
        GTEST_SKIP() << "every display from :7391 to :7399 is in use";
    expectOneLine(runProgram({}, {{"DISPLAY", *display}}),
                  "vantrelle: cannot open the window: the X display '" + *display +
                      "' (DISPLAY) cannot be reached" + startHint);
    // Qt's -display wins over DISPLAY, and the line names it.
    expectOneLine(runProgram({"-display", *display}, {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}}),
                  "vantrelle: cannot open the window: the X display '" + *display +
                      "' (-display) cannot be reached" + startHint);
}

TEST(NoDisplayTest, WaylandDisplayNamedButNotThere)
{
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() / ("vantrelle-runtime-" + std::to_string(getpid()));
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::string socket = "vantrelle-test-" + std::to_string(getpid());
    const std::string line = "vantrelle: cannot open the window: the Wayland display '" + socket +
                             "' (WAYLAND_DISPLAY) cannot be reached" + startHint;
    const Result withRuntime = runProgram(
        {}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socket},
             {"XDG_RUNTIME_DIR", runtime.string()}});
    std::filesystem::remove_all(runtime);
    if (withRuntime.err.find("Qt has no platform plugin 'wayland'") != std::string::npos)
        GTEST_SKIP() << "Qt's Wayland platform plugin is not installed (qt6-wayland)";
    expectOneLine(withRuntime, line);
    // Without a runtime directory libwayland says so itself, on stderr:
    // held back too.
    expectOneLine(runProgram({}, {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", socket},
                                  {"XDG_RUNTIME_DIR", std::nullopt}}),
                  line);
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

} // namespace
