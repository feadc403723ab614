// The built program from a shell with no display: command lines and what
// they print on stdout and stderr, with the exit status. The window's start
// is tested in tests/start/windowstart_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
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
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Result {
    std::string out;
    std::string err;
    int status = -1; ///< the exit status; 128 + the signal if one ended it
};

// The program's command line: the build's launcher (empty natively, an
// emulator of the program's machine otherwise), the program, the arguments.
std::vector<std::string> commandLine(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {VANTRELLE_PROGRAM_LAUNCHER VANTRELLE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Environment changes: a value to set, or nullopt to unset.
using Environment = std::map<std::string, std::optional<std::string>>;

// The environment of a shell with no display, changed as told. The test's
// own environment is already the one that ctest's launcher made for it.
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
// stderr holds that text. Its stdin is a pipe that gives `input`, then ends.
Result runProgram(const std::vector<std::string>& arguments, const Environment& changes = {},
                  const char* stdoutFile = nullptr, const std::string& stopAt = {},
                  const std::string& input = {})
{
    std::vector<std::string> argv = commandLine(arguments);
    std::vector<char*> argvPointers;
    for (std::string& a : argv)
        argvPointers.push_back(a.data());
    argvPointers.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(changes);
    std::vector<char*> environmentPointers;
    for (std::string& e : environment)
        environmentPointers.push_back(e.data());
    environmentPointers.push_back(nullptr);

    int in[2];
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    if (stdoutFile)
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile, O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // A program that ends before it has read all its input must not end
    // the test with SIGPIPE; the program itself gets the default back.
    signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argvPointers[0], &actions, &attributes,
                                    argvPointers.data(), environmentPointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is written while the output is read, so that neither pipe
    // fills up and stops the other.
    std::size_t written = 0;
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    if (input.empty()) {
        close(in[1]);
        fds[2].fd = -1;
    }
    Result result;
    EXPECT_EQ(spawned, 0) << VANTRELLE_PROGRAM;
    if (spawned == 0) {
        std::string* texts[2] = {&result.out, &result.err};
        int open = 2;
        while (open > 0 && poll(fds, 3, 20000) > 0) {
            if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR))) {
                const ssize_t n = write(in[1], input.data() + written,
                                        std::min<std::size_t>(input.size() - written, 65536));
                written += n > 0 ? static_cast<std::size_t>(n) : 0;
                if (n < 0 || written == input.size()) {
                    close(in[1]);
                    fds[2].fd = -1;
                }
            }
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
        if (fds[2].fd >= 0)
            close(in[1]);
        if (open > 0)
            kill(pid, SIGKILL); // no end within 20 s
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(out[0]);
    close(err[0]);
    return result;
}

const std::string usage = "usage: vantrelle [OPTION...] vertical|dipole FREQUENCY...\n"
                          "       vantrelle [OPTION...] beam C|W FREQUENCY...\n"
                          "       vantrelle [--help | --version]\n";

std::string usageError(const std::string& what) { return "vantrelle: " + what + '\n' + usage; }

const std::string range = "' is out of range: it must be from 1.8 to 450 MHz\n";
const std::string notANumberText =
    "' is not a number: give it in MHz with a decimal point, such as 14.2";
const std::string notANumber = notANumberText + '\n';
const std::string badSpacing = "' is neither C nor W: give C for close or W for wide\n";

const std::string dipole35 = "Dipole Antenna Design - Freq: 3.5 MHZ\n"
                             "Length Of Each Leg Is: 67 FT.  3 IN.\n\n";
const std::string dipole71 = "Dipole Antenna Design - Freq: 7.1 MHZ\n"
                             "Length Of Each Leg Is: 33 FT.  2 IN.\n\n";
const std::string beamW142 = "Beam Antenna Design - Freq: 14.2 MHZ - Wide Spacing\n"
                             "Reflector - Driven: 15 FT.  1 IN.\n"
                             "Driven - Director: 12 FT.  6 IN.\n"
                             "Reflector Length: 35 FT.  2 IN.\n"
                             "Driven Length: 33 FT.  5 IN.\n"
                             "Director Length: 32 FT.  0 IN.\n\n";
const std::string beamW212 = "Beam Antenna Design - Freq: 21.2 MHZ - Wide Spacing\n"
                             "Reflector - Driven: 10 FT.  1 IN.\n"
                             "Driven - Director: 8 FT.  4 IN.\n"
                             "Reflector Length: 23 FT.  7 IN.\n"
                             "Driven Length: 22 FT.  4 IN.\n"
                             "Director Length: 21 FT.  5 IN.\n\n";
const std::string csvHeader = "design,frequency,spacing,length,feet,inches\r\n";
const std::string csvMetricHeader = "design,frequency,spacing,length,centimetres\r\n";
const std::string json35 = R"({"design":"dipole","frequency":"3.5","spacing":null,"lengths":[)"
                           R"({"name":"leg","feet":67,"inches":3,"centimetres":2051}]})"
                           "\n";

struct CommandRow {
    std::string name;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
    std::string input = {}; ///< on stdin
};

class CommandLineTest : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLineTest, PrintsItsOutputAndEndsWithItsStatus)
{
    const CommandRow& row = GetParam();
    const Result result = runProgram(row.arguments, {}, nullptr, {}, row.input);
    EXPECT_EQ(result.out, row.out);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(result.status, row.status);
}

const CommandRow commandLines[] = {
    {"version", {"--version"},
     "vantrelle " VANTRELLE_VERSION "\n"
     "Copyright (C) 2026 The Vantrelle developers\n"
     "License Expat (the MIT License): its text comes with the program.\n"
     "This is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law.\n",
     "", 0},
    {"dipole", {"dipole", "3.5"}, dipole35, "", 0},
    {"vertical", {"vertical", "7.15"},
     "Vertical Antenna Design - Freq: 7.15 MHZ\n"
     "Radiator Length: 32 FT.  8 IN.\n"
     "Radial Length: 26 FT. 1 IN.\n\n",
     "", 0},
    {"beam_wide_two_frequencies", {"beam", "W", "14.2", "21.2"}, beamW142 + beamW212, "", 0},
    {"beam_close_lower_case", {"beam", "c", "14.20"},
     "Beam Antenna Design - Freq: 14.20 MHZ - Close Spacing\n"
     "Reflector - Driven: 10 FT.  6 IN.\n"
     "Driven - Director: 10 FT.  6 IN.\n"
     "Reflector Length: 35 FT.  2 IN.\n"
     "Driven Length: 33 FT.  5 IN.\n"
     "Director Length: 32 FT.  0 IN.\n\n",
     "", 0},
    // The words in any case, and the spacing as a word.
    {"words_in_any_case", {"BEAM", "Wide", "14.2", "21.2"}, beamW142 + beamW212, "", 0},
    {"dipole_capitalised", {"Dipole", "3.5"}, dipole35, "", 0},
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
    {"csv_beam_close_word", {"--csv", "Beam", "CLOSE", "14.2"},
     csvHeader + "beam,14.2,C,reflector-to-driven,10,6\r\n"
                 "beam,14.2,C,driven-to-director,10,6\r\n"
                 "beam,14.2,C,reflector,35,2\r\n"
                 "beam,14.2,C,driven,33,5\r\n"
                 "beam,14.2,C,director,32,0\r\n",
     "", 0},
    {"csv_after_the_design", {"vertical", "--csv", "7.1", "+7.1"},
     csvHeader + "vertical,7.1,,radiator,32,10\r\nvertical,7.1,,radial,26,3\r\n"
                 "vertical,+7.1,,radiator,32,10\r\nvertical,+7.1,,radial,26,3\r\n",
     "", 0},
    {"csv_no_header", {"--csv", "--no-header", "dipole", "3.5"}, "dipole,3.5,,leg,67,3\r\n", "",
     0},
    {"no_header_without_csv", {"--no-header", "dipole", "3.5"}, dipole35, "", 0},
    // Centimetres: the whole part of feet times 30.48.
    {"metric_text", {"--metric", "beam", "W", "14.2"},
     "Beam Antenna Design - Freq: 14.2 MHZ - Wide Spacing\n"
     "Reflector - Driven: 4.61 m\n"
     "Driven - Director: 3.81 m\n"
     "Reflector Length: 10.73 m\n"
     "Driven Length: 10.19 m\n"
     "Director Length: 9.76 m\n\n",
     "", 0},
    {"metric_csv", {"--csv", "--metric", "vertical", "7.1"},
     csvMetricHeader + "vertical,7.1,,radiator,1003\r\nvertical,7.1,,radial,802\r\n", "", 0},
    {"metric_csv_no_header", {"dipole", "--metric", "--no-header", "--csv", "3.5"},
     "dipole,3.5,,leg,2051\r\n", "", 0},
    // JSON Lines: an object for each frequency, the rejected ones too.
    {"json_dipole", {"--json", "dipole", "3.5"}, json35, "", 0},
    {"json_metric_changes_nothing", {"--json", "--metric", "dipole", "3.5"}, json35, "", 0},
    {"json_beam", {"--json", "beam", "wide", "14.2"},
     R"({"design":"beam","frequency":"14.2","spacing":"W","lengths":[)"
     R"({"name":"reflector-to-driven","feet":15,"inches":1,"centimetres":461},)"
     R"({"name":"driven-to-director","feet":12,"inches":6,"centimetres":381},)"
     R"({"name":"reflector","feet":35,"inches":2,"centimetres":1073},)"
     R"({"name":"driven","feet":33,"inches":5,"centimetres":1019},)"
     R"({"name":"director","feet":32,"inches":0,"centimetres":976}]})"
     "\n",
     "", 0},
    {"json_rejected", {"--json", "dipole", "500", "a\"b\\\x01\xff"},
     R"({"design":"dipole","frequency":"500","spacing":null,"error":{"kind":"out-of-range",)"
     R"("message":"frequency '500' is out of range: it must be from 1.8 to 450 MHz"}})"
     "\n"
     R"({"design":"dipole","frequency":"a\"b\\\u0001\ufffd","spacing":null,"error":)"
     R"({"kind":"not-a-number","message":"frequency 'a\"b\\\\\\x01\\xff)" +
         notANumberText + "\"}}\n",
     "vantrelle: frequency '500" + range + "vantrelle: frequency 'a\"b\\\\\\x01\\xff" +
         notANumber,
     1},
    {"json_bad_spacing_each_frequency_said_once", {"--json", "beam", "x", "14.2", "21.2"},
     R"({"design":"beam","frequency":"14.2","spacing":"x","error":{"kind":"bad-spacing",)"
     R"("message":"spacing 'x' is neither C nor W: give C for close or W for wide"}})"
     "\n"
     R"({"design":"beam","frequency":"21.2","spacing":"x","error":{"kind":"bad-spacing",)"
     R"("message":"spacing 'x' is neither C nor W: give C for close or W for wide"}})"
     "\n",
     "vantrelle: spacing 'x" + badSpacing, 1},
    // Standard input: one frequency a line, CR LF too, blank lines skipped,
    // in its place among the arguments.
    {"stdin", {"dipole", "-"}, dipole35 + dipole71, "", 0, "3.5\n7.1\n"},
    {"stdin_crlf_blank_lines_and_no_last_line_end", {"--csv", "dipole", "3.5", "-", "7.1"},
     csvHeader + "dipole,3.5,,leg,67,3\r\ndipole,3.5,,leg,67,3\r\ndipole,14.2,,leg,16,7\r\n"
                 "dipole,7.1,,leg,33,2\r\n",
     "vantrelle: frequency ' 3.5 x" + notANumber + "vantrelle: frequency '500" + range, 1,
     "\r\n3.5\r\n \t\n 3.5 x\n\n500\r\n14.2"},
    {"stdin_empty", {"--csv", "--no-header", "vertical", "-"}, "", "", 0},
    {"stdin_read_once", {"dipole", "-", "-"}, dipole35, "", 0, "3.5\n"},
    {"stdin_line_judged_as_an_argument", {"--json", "dipole", "-"},
     R"({"design":"dipole","frequency":"3.5\r","spacing":null,"error":{"kind":"not-a-number",)"
     R"("message":"frequency '3.5\\r)" + notANumberText + "\"}}\n",
     "vantrelle: frequency '3.5\\r" + notANumber, 1, "3.5\r\r\n"},
    {"stdin_after_double_dash", {"dipole", "--", "-"}, dipole35, "", 0, "3.5"},
    // Rejected frequencies: one line each, the others still printed, status 1.
    {"csv_good_too_high_and_word", {"--csv", "vertical", "7.1", "500", "abc"},
     csvHeader + "vertical,7.1,,radiator,32,10\r\nvertical,7.1,,radial,26,3\r\n",
     "vantrelle: frequency '500" + range + "vantrelle: frequency 'abc" + notANumber, 1},
    {"rejected_between_good_ones", {"dipole", "3.5", "1.79", "7.1"}, dipole35 + dipole71,
     "vantrelle: frequency '1.79" + range, 1},
    // Signed numbers: '-' and then a digit, a point, a blank or a word of
    // strtod's is a frequency, judged as such.
    {"negative_is_a_number_out_of_range", {"dipole", "-3.5", "-.5"}, "",
     "vantrelle: frequency '-3.5" + range + "vantrelle: frequency '-.5" + range, 1},
    // A digit after '-' makes no option of it, not even a single one.
    {"minus_digit_is_a_frequency_not_an_option", {"dipole", "-9", "3.5", "-0.5", "-0", "-5"},
     dipole35,
     "vantrelle: frequency '-9" + range + "vantrelle: frequency '-0.5" + range +
         "vantrelle: frequency '-0" + range + "vantrelle: frequency '-5" + range,
     1},
    {"signed_words_are_no_numbers", {"dipole", "-inf", "-NaN", "-infinity", "- 3.5"}, "",
     "vantrelle: frequency '-inf" + notANumber + "vantrelle: frequency '-NaN" + notANumber +
         "vantrelle: frequency '-infinity" + notANumber + "vantrelle: frequency '- 3.5" +
         notANumber,
     1},
    {"beyond_double", {"dipole", "1e999"}, "", "vantrelle: frequency '1e999" + range, 1},
    {"empty_text", {"dipole", ""}, "", "vantrelle: frequency '" + notANumber, 1},
    // A decimal comma gets the text with a point as a hint.
    {"decimal_comma", {"dipole", "3,5", " 14,2 ", "3,5,1", "a,b"}, "",
     "vantrelle: frequency '3,5" + notANumberText + " (a decimal point: 3.5)\n" +
         "vantrelle: frequency ' 14,2 " + notANumberText + " (a decimal point: 14.2)\n" +
         "vantrelle: frequency '3,5,1" + notANumber + "vantrelle: frequency 'a,b" + notANumber,
     1},
    // Every quoted text has its control characters escaped.
    {"line_break_stays_on_one_line", {"dipole", "3.5\n"}, "",
     "vantrelle: frequency '3.5\\n" + notANumber, 1},
    {"escapes_in_a_frequency", {"dipole", "\x1b[2J\t\x7f\xc2\x9b\\ä\xe2\x82"}, "",
     "vantrelle: frequency '\\x1b[2J\\t\\x7f\\xc2\\x9b\\\\ä\\xe2\\x82" + notANumber, 1},
    // The edges of UTF-8: a character of four bytes and U+10FFFF stay as
    // they are, and so does U+00A0 after the last control character U+009F;
    // a sequence beyond U+10FFFF, a surrogate's and a four-byte one cut
    // short are bytes, each escaped. JSON has U+009F as \u009f and U+FFFD
    // for each byte that is no character.
    {"utf8_edges_in_text",
     {"dipole", "\xf0\x9f\x93\xbb", "\xf4\x8f\xbf\xbf", "\xc2\xa0", "\xc2\x9f",
      "\xf4\x90\x80\x80", "\xed\xa0\x80", "\xf0\x9f\x93"},
     "",
     "vantrelle: frequency '\xf0\x9f\x93\xbb" + notANumber +
         "vantrelle: frequency '\xf4\x8f\xbf\xbf" + notANumber +
         "vantrelle: frequency '\xc2\xa0" + notANumber +
         "vantrelle: frequency '\\xc2\\x9f" + notANumber +
         "vantrelle: frequency '\\xf4\\x90\\x80\\x80" + notANumber +
         "vantrelle: frequency '\\xed\\xa0\\x80" + notANumber +
         "vantrelle: frequency '\\xf0\\x9f\\x93" + notANumber,
     1},
    {"utf8_edges_in_json",
     {"--json", "dipole", "\xf0\x9f\x93\xbb\xc2\xa0\xc2\x9f\xf4\x90\x80\x80\xed\xa0\x80"},
     R"({"design":"dipole","frequency":")"
     "\xf0\x9f\x93\xbb\xc2\xa0"
     R"(\u009f\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd","spacing":null,"error":)"
     R"({"kind":"not-a-number","message":"frequency ')"
     "\xf0\x9f\x93\xbb\xc2\xa0"
     R"(\\xc2\\x9f\\xf4\\x90\\x80\\x80\\xed\\xa0\\x80)" +
         notANumberText + "\"}}\n",
     "vantrelle: frequency '\xf0\x9f\x93\xbb\xc2\xa0\\xc2\\x9f\\xf4\\x90\\x80\\x80\\xed\\xa0"
     "\\x80" +
         notANumber,
     1},
    // Each sequence's length at its smallest character, U+0080, U+0800 and
    // U+10000, and the largest overlong form just below it; the characters
    // on each side of the surrogates, U+D7FF and U+E000, and the last
    // surrogate, U+DFFF; a lead byte where a continuation belongs, and a
    // byte that leads no sequence before three that would end one.
    {"utf8_lengths_and_surrogates_in_text",
     {"dipole", "\xe0\xa0\x80", "\xf0\x90\x80\x80", "\xc1\xbf", "\xe0\x9f\xbf",
      "\xf0\x8f\xbf\xbf", "\xed\x9f\xbf", "\xee\x80\x80", "\xed\xbf\xbf", "\xc3\xc3\xa4",
      "\xf8\x90\x80\x80"},
     "",
     "vantrelle: frequency '\xe0\xa0\x80" + notANumber +
         "vantrelle: frequency '\xf0\x90\x80\x80" + notANumber +
         "vantrelle: frequency '\\xc1\\xbf" + notANumber +
         "vantrelle: frequency '\\xe0\\x9f\\xbf" + notANumber +
         "vantrelle: frequency '\\xf0\\x8f\\xbf\\xbf" + notANumber +
         "vantrelle: frequency '\xed\x9f\xbf" + notANumber +
         "vantrelle: frequency '\xee\x80\x80" + notANumber +
         "vantrelle: frequency '\\xed\\xbf\\xbf" + notANumber +
         "vantrelle: frequency '\\xc3\xc3\xa4" + notANumber +
         "vantrelle: frequency '\\xf8\\x90\\x80\\x80" + notANumber,
     1},
    {"utf8_lengths_and_surrogates_in_json",
     {"--json", "dipole", "\xc2\x80\xe0\xa0\x80\xed\xbf\xbf\xee\x80\x80"},
     R"({"design":"dipole","frequency":"\u0080)"
     "\xe0\xa0\x80"
     R"(\ufffd\ufffd\ufffd)"
     "\xee\x80\x80"
     R"(","spacing":null,"error":{"kind":"not-a-number","message":"frequency '\\xc2\\x80)"
     "\xe0\xa0\x80"
     R"(\\xed\\xbf\\xbf)"
     "\xee\x80\x80" +
         notANumberText + "\"}}\n",
     "vantrelle: frequency '\\xc2\\x80\xe0\xa0\x80\\xed\\xbf\\xbf\xee\x80\x80" +
         notANumber,
     1},
    {"after_double_dash_an_operand", {"dipole", "--", "-inf", "--csv"}, "",
     "vantrelle: frequency '-inf" + notANumber + "vantrelle: frequency '--csv" + notANumber, 1},
    // The letter is judged by the Beam's check, after the frequency; said once.
    {"bad_letter_said_once", {"beam", "x", "14.2", "21.2"}, "",
     "vantrelle: spacing 'x" + badSpacing, 1},
    {"frequency_judged_before_letter", {"beam", "x", "500", "abc"}, "",
     "vantrelle: frequency '500" + range + "vantrelle: frequency 'abc" + notANumber, 1},
    {"letter_twice", {"beam", "WW", "14.2"}, "", "vantrelle: spacing 'WW" + badSpacing, 1},
    {"empty_letter", {"beam", "", "14.2"}, "", "vantrelle: spacing '" + badSpacing, 1},
    {"escaped_letter", {"beam", "\x1b[2J", "14.2"}, "",
     "vantrelle: spacing '\\x1b[2J" + badSpacing, 1},
    // Usage errors: status 2, the usage on stderr, nothing calculated.
    {"no_design", {"--csv"}, "", usageError("no design given: vertical, dipole or beam"), 2},
    {"unknown_design", {"yagi", "3.5"}, "",
     usageError("unknown design 'yagi': vertical, dipole or beam"), 2},
    {"mistyped_design", {"dipol", "3.5"}, "",
     usageError("unknown design 'dipol'; did you mean 'dipole'?"), 2},
    {"mistyped_design_swapped_letters", {"VERTCIAL", "3.5"}, "",
     usageError("unknown design 'VERTCIAL'; did you mean 'vertical'?"), 2},
    {"mistyped_beam", {"bem", "W", "3.5"}, "",
     usageError("unknown design 'bem'; did you mean 'beam'?"), 2},
    {"too_far_for_a_suggestion", {"be", "W", "3.5"}, "",
     usageError("unknown design 'be': vertical, dipole or beam"), 2},
    {"escaped_design", {"\x1b[2J", "14.2"}, "",
     usageError("unknown design '\\x1b[2J': vertical, dipole or beam"), 2},
    {"no_frequency", {"dipole"}, "", usageError("no frequency given"), 2},
    {"beam_without_letter", {"beam"}, "",
     usageError("beam needs the spacing C or W before the frequencies"), 2},
    {"beam_number_for_letter", {"beam", "14.2", "21.2"}, "",
     usageError("beam needs the spacing C or W before the frequencies"), 2},
    {"beam_no_frequency", {"beam", "W"}, "", usageError("no frequency given"), 2},
    {"csv_and_json", {"--csv", "--json", "dipole", "3.5"}, "",
     usageError("--csv and --json exclude each other"), 2},
    {"unknown_option", {"--bogus", "dipole", "3.5"}, "", usageError("unknown option '--bogus'"),
     2},
    {"unknown_option_after_frequency", {"dipole", "3.5", "-x"}, "",
     usageError("unknown option '-x'"), 2},
    {"unknown_word_option", {"dipole", "-info"}, "", usageError("unknown option '-info'"), 2},
    {"escaped_option", {"--\x1b[2J", "dipole", "3.5"}, "",
     usageError("unknown option '--\\x1b[2J'"), 2},
    {"qt_option_with_a_design", {"-platform", "offscreen", "dipole", "3.5"}, "",
     usageError("unknown option '-platform'"), 2},
};

INSTANTIATE_TEST_SUITE_P(Program, CommandLineTest, ::testing::ValuesIn(commandLines),
                         [](const auto& info) { return info.param.name; });

// A mistyped design word and the design it gets as a suggestion, if any.
struct MistypedRow {
    std::string name;
    std::string word;
    std::string meant; ///< empty: no suggestion
};

class MistypedDesignTest : public ::testing::TestWithParam<MistypedRow> {};

TEST_P(MistypedDesignTest, GetsTheDesignWithinReachAsASuggestion)
{
    const MistypedRow& row = GetParam();
    const Result result = runProgram({row.word, "W", "14.2"});
    const std::string unknown = "unknown design '" + row.word + "'";
    EXPECT_EQ(result.err, usageError(row.meant.empty()
                                         ? unknown + ": vertical, dipole or beam"
                                         : unknown + "; did you mean '" + row.meant + "'?"));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 2);
}

// Each kind of edit at the first and at the last letter; then each side of
// the limit, two edits from "vertical" and "dipole", one from "beam". Only
// "beam", which allows one, shows an edit that costs two or none.
const MistypedRow mistypedDesigns[] = {
    {"swapped_at_the_first_letter", "idpole", "dipole"},
    {"swapped_at_the_last_letter", "dipoel", "dipole"},
    {"left_out_at_the_first_letter", "ertical", "vertical"},
    {"left_out_at_the_last_letter", "bea", "beam"},
    {"one_too_many_at_the_first_letter", "xbeam", "beam"},
    {"one_too_many_at_the_last_letter", "dipolee", "dipole"},
    {"changed_at_the_first_letter", "fertical", "vertical"},
    {"changed_at_the_last_letter", "beat", "beam"},
    // A swap or a letter too many costs one, at each end and inside; two
    // changes that look like a swap cost two, and so do an edit and a swap.
    {"swapped_at_the_first_letter_of_beam", "ebam", "beam"},
    {"swapped_inside_beam", "baem", "beam"},
    {"swapped_at_the_last_letter_of_beam", "bema", "beam"},
    {"one_too_many_at_the_last_letter_of_beam", "beamx", "beam"},
    {"one_too_many_inside_beam", "bexam", "beam"},
    {"two_changes_at_the_first_letters_of_beam", "abam", ""},
    {"two_changes_at_the_last_letters_of_beam", "bemx", ""},
    {"one_too_many_and_swapped_from_beam", "xbema", ""},
    {"two_edits_from_vertical", "vrtcal", "vertical"},
    {"three_edits_from_vertical", "vrtcl", ""},
    {"two_edits_from_dipole", "dxpolx", "dipole"},
    {"three_edits_from_dipole", "dxpxlx", ""},
    {"two_edits_from_beam", "bxxm", ""},
    // Three edits from "dipole" and three from "beam": near neither.
    {"as_near_to_dipole_as_to_beam", "dial", ""},
};

INSTANTIATE_TEST_SUITE_P(Program, MistypedDesignTest, ::testing::ValuesIn(mistypedDesigns),
                         [](const auto& info) { return info.param.name; });

TEST(HelpTest, GoesToStdoutWithTheUsageAndEndsWell)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const Result result = runProgram({option});
        EXPECT_TRUE(result.out.starts_with(usage)) << result.out;
        for (const char* word : {"--csv", "--json", "--metric", "--no-header", "--version",
                                 "Exit status", "\nReport bugs to <dev@vantrelle.invalid>.\n"})
            EXPECT_NE(result.out.find(word), std::string::npos) << word;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
        // Every line fits 79 columns (the help is ASCII).
        std::size_t start = 0;
        for (std::size_t end; (end = result.out.find('\n', start)) != std::string::npos;
             start = end + 1)
            EXPECT_LE(end - start, 79u) << result.out.substr(start, end - start);
        EXPECT_EQ(start, result.out.size()) << "the last line ends";
    }
    // It wins over a design, as it would over a mistake after it.
    EXPECT_EQ(runProgram({"dipole", "--help", "-x"}).out, runProgram({"--help"}).out);
}

// The exit statuses that the help gives are those the program ends with.
TEST(HelpTest, GivesTheExitStatusesThatTheProgramEndsWith)
{
    const std::string calculated = std::to_string(runProgram({"dipole", "3.5"}).status);
    const std::string rejected = std::to_string(runProgram({"dipole", "3.5", "500"}).status);
    const std::string wrong = std::to_string(runProgram({"dipole"}).status);
    const std::string statuses = "\nExit status: " + calculated +
                                 " if every frequency gave its lengths, " + rejected +
                                 " if any was rejected,\n" + wrong +
                                 " if the command line was wrong.\n";
    const std::string help = runProgram({"--help"}).out;
    EXPECT_NE(help.find(statuses), std::string::npos) << statuses << "\nnot in\n" << help;
}

TEST(OutputTest, AResultThatCannotBeWrittenIsAnErrorWithItsCause)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dipole", "3.5"}, {"--json", "dipole", "-"}}) {
        const Result result = runProgram(arguments, {}, "/dev/full", {}, "3.5\n7.1\n");
        EXPECT_EQ(result.err, "vantrelle: cannot write the output: No space left on device\n");
        EXPECT_EQ(result.status, 1);
    }
}

// Starts the program with these arguments and file actions, in this
// environment; its pid, or -1.
pid_t startProgram(const std::vector<std::string>& arguments,
                   const posix_spawn_file_actions_t& actions)
{
    std::vector<std::string> command = commandLine(arguments);
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Each line on stderr goes out in one write, so that the lines of programs
// run side by side on one stderr cannot interleave. The stderr here is a
// packet socket, which keeps the bounds of every write.
TEST(ErrorLinesTest, EachIsOneWrite)
{
    int packets[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, packets), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, packets[1], 2);
    posix_spawn_file_actions_addclose(&actions, packets[0]);
    const pid_t pid = startProgram({"dipole", "3.5", "abc", "500", "\x1b[2J"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(pid, 0);
    close(packets[1]);
    std::vector<std::string> writes;
    char buffer[4096];
    for (ssize_t n; (n = recv(packets[0], buffer, sizeof buffer, 0)) > 0;)
        writes.emplace_back(buffer, static_cast<std::size_t>(n));
    close(packets[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(writes, (std::vector<std::string>{
                          "vantrelle: frequency 'abc" + notANumber,
                          "vantrelle: frequency '500" + range,
                          "vantrelle: frequency '\\x1b[2J" + notANumber,
                      }));
}

// What the program writes on stdout and stderr, in the order of its writes,
// when its stdin is a directory; it must end with status 1.
std::string outputWithDirectoryAsInput(const std::vector<std::string>& arguments)
{
    const std::string output = testing::TempDir() + "vantrelle-read-error-" +
                               std::to_string(getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0);
    // stdout and stderr in one file, in the order of their writes.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const pid_t pid = startProgram(arguments, actions);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_GT(pid, 0);
    if (pid <= 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream file(output);
    const std::string written((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    std::filesystem::remove(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    return written;
}

// Standard input that cannot be read (a directory) is said, with its
// cause, once however often it is named; the other frequencies are still
// answered.
TEST(StandardInputTest, AReadErrorIsSaidWithItsCause)
{
    const std::string answers = "dipole,3.5,,leg,67,3\r\n"
                                "vantrelle: cannot read the standard input: Is a directory\n"
                                "dipole,7.1,,leg,33,2\r\n";
    EXPECT_EQ(outputWithDirectoryAsInput({"--csv", "--no-header", "dipole", "3.5", "-", "7.1"}),
              answers);
    EXPECT_EQ(outputWithDirectoryAsInput(
                  {"--csv", "--no-header", "dipole", "3.5", "-", "7.1", "-", "-"}),
              answers);
}

// A program at the other end of a pipe gets each answer before it writes
// the next frequency: the output is not held back for more input.
TEST(StandardInputTest, AnswersEachLineAsItComes)
{
    int in[2];
    int out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    const pid_t pid = startProgram({"--csv", "dipole", "-"}, actions);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(pid, 0);
    close(in[0]);
    close(out[1]);
    // Reads until the text has come, for at most 10 s.
    std::string got;
    const auto awaitText = [&](const std::string& text) {
        pollfd fd = {out[0], POLLIN, 0};
        while (got.find(text) == std::string::npos && poll(&fd, 1, 10000) > 0) {
            char buffer[256];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got.find(text) != std::string::npos;
    };
    EXPECT_TRUE(awaitText(csvHeader)) << got;
    ASSERT_EQ(write(in[1], "3.5\n", 4), 4);
    EXPECT_TRUE(awaitText("dipole,3.5,,leg,67,3\r\n")) << got;
    ASSERT_EQ(write(in[1], "7.1\r\n", 5), 5);
    EXPECT_TRUE(awaitText("dipole,7.1,,leg,33,2\r\n")) << got;
    close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
