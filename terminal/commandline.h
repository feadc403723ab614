#pragma once

// The terminal's command line, read into what it asks for:
//
//   vantrelle [OPTION...] vertical FREQUENCY...
//   vantrelle [OPTION...] dipole FREQUENCY...
//   vantrelle [OPTION...] beam C|W|close|wide FREQUENCY...
//   vantrelle --help | -h | --version
//
// with the options --csv or --json, --metric and --no-header. A FREQUENCY
// "-" stands for the frequencies on standard input, one a line.
//
// Options may stand anywhere before "--", after which every argument is an
// operand. An argument that starts with '-' is an option unless what
// follows the '-' begins like a number: a digit, a point or a blank ("-3.5",
// "-.5", "- 3.5"), or is one of the words inf, infinity and nan in any case
// ("-inf"). Such an argument is judged as a frequency like any other, and
// one that is no number is rejected as such, with status 1, not as an
// unknown option; "-" alone is standard input. So "-x", "-platform" and
// "--bogus" are unknown options, and "-inf" is a frequency that is not a
// number.
//
// The design word may be in any case ("Dipole"), and so may the beam's
// spacing: C or close, W or wide.

#include "designs/calculate.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::terminal {

struct CommandLine {
    enum class Action { Calculate, Help, Version, UsageError };
    enum class Format { Text, Csv, Json };
    Action action = Action::UsageError;
    std::string usageError; ///< with UsageError: what is wrong, in a few words
    Format format = Format::Text;
    bool metric = false; ///< whole centimetres in place of feet and inches
    bool header = true;  ///< the CSV's header line
    const Design* design = nullptr;
    /// The beam's spacing for its Calculate command: "C" or "W" for any of
    /// the accepted words, else the text as given, for the Beam's own check
    /// to reject.
    std::string spacing;
    std::vector<std::string_view> frequencies; ///< as given, in order; "-" is stdin
};

/// The operand that stands for the frequencies on standard input.
inline constexpr std::string_view standardInput = "-";

/// Reads the arguments that follow the program's name.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

} // namespace vantrelle::terminal
