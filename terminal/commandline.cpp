#include "commandline.h"

#include "frequency.h"

#include <array>
#include <utility>

namespace vantrelle::terminal {

namespace {

struct DesignWord {
    std::string_view word;
    const Design* design;
};

const std::array<DesignWord, 3> designWords = {{
    {"vertical", &verticalDesign},
    {"dipole", &dipoleDesign},
    {"beam", &beamDesign},
}};

bool isOption(std::string_view argument)
{
    if (argument.size() < 2 || argument.front() != '-')
        return false;
    const char second = argument[1];
    return !((second >= '0' && second <= '9') || second == '.');
}

CommandLine usageError(std::string message)
{
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.usageError = std::move(message);
    return line;
}

} // namespace

CommandLine readCommandLine(std::span<const std::string_view> arguments)
{
    CommandLine line;
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (optionsEnded || !isOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (argument == "--csv") {
            line.csv = true;
        } else {
            return usageError("unknown option '" + std::string(argument) + "'");
        }
    }

    if (operands.empty())
        return usageError("no design given: vertical, dipole or beam");
    line.designWord = operands.front();
    for (const DesignWord& d : designWords)
        if (line.designWord == d.word)
            line.design = d.design;
    if (!line.design)
        return usageError("unknown design '" + std::string(line.designWord) +
                          "': vertical, dipole or beam");

    std::span<const std::string_view> rest = std::span(operands).subspan(1);
    if (line.design == &beamDesign) {
        // The letter itself is judged by the Beam's own check, for each
        // frequency. Only a letter left out altogether is a usage error: no
        // word at all, or a number where the letter belongs ("beam 14.2").
        if (rest.empty() || readFrequency(rest.front()).kind != FrequencyText::Kind::NotANumber)
            return usageError("beam needs the spacing C or W before the frequencies");
        line.spacing = rest.front();
        rest = rest.subspan(1);
    }
    if (rest.empty())
        return usageError("no frequency given");
    line.frequencies.assign(rest.begin(), rest.end());
    line.action = CommandLine::Action::Calculate;
    return line;
}

} // namespace vantrelle::terminal
