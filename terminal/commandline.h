#pragma once

// The terminal's command line, read into what it asks for:
//
//   vantrelle [--csv] vertical FREQUENCY...
//   vantrelle [--csv] dipole FREQUENCY...
//   vantrelle [--csv] beam C|W FREQUENCY...
//   vantrelle --help | -h | --version
//
// Options may stand anywhere before "--", after which every argument is an
// operand. An argument that starts with '-' and then a digit or a point
// ("-3.5", "-.5") is a number, not an option, so that it is judged as a
// frequency like any other; so is "-" alone.

#include "calculate.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::terminal {

struct CommandLine {
    enum class Action { Calculate, Help, Version, UsageError };
    Action action = Action::UsageError;
    std::string usageError; ///< with UsageError: what is wrong, in a few words
    bool csv = false;
    const Design* design = nullptr;
    std::string_view designWord;             ///< "dipole", as given
    std::string_view spacing;                ///< the beam's letter, as given
    std::vector<std::string_view> frequencies; ///< as given, in order
};

/// Reads the arguments that follow the program's name.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

} // namespace vantrelle::terminal
