#include "commandline.h"

#include "designs/frequency.h"
#include "text.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vantrelle::terminal {

namespace {

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, lowerCase, lowerCase);
}

bool beginsLikeANumber(std::string_view text)
{
    if (text.empty())
        return false;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '.' || first == ' ' || first == '\t')
        return true;
    return equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity") ||
           equalsIgnoringCase(text, "nan");
}

bool isOption(std::string_view argument)
{
    return argument.size() >= 2 && argument.front() == '-' &&
           !beginsLikeANumber(argument.substr(1));
}

// The edits (a letter put in, left out, changed, or two neighbours
// swapped) that turn one word into the other, in any case.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // Three rows of the table: two back, the last and this one.
    std::vector<std::size_t> twoBack(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
    std::iota(last.begin(), last.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = lowerCase(a[i - 1]) == lowerCase(b[j - 1]);
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && lowerCase(a[i - 1]) == lowerCase(b[j - 2]) &&
                lowerCase(a[i - 2]) == lowerCase(b[j - 1]))
                row[j] = std::min(row[j], twoBack[j - 2] + 1);
        }
        twoBack = std::exchange(last, row);
    }
    return last[b.size()];
}

// The design a mistyped word was most likely meant to be: the closest one,
// at most one edit from "beam" and two from the longer words, so that a
// word that only shares a letter or two is no suggestion.
const Design* suggestion(std::string_view word)
{
    const Design* best = nullptr;
    std::size_t bestDistance = 0;
    for (const Design* design : designList) {
        const std::size_t allowed = std::min<std::size_t>(2, (design->word.size() - 1) / 2);
        const std::size_t distance = editDistance(word, design->word);
        if (distance <= allowed && (!best || distance < bestDistance)) {
            best = design;
            bestDistance = distance;
        }
    }
    return best;
}

// The spacing words, in any case: a spacing's letter or its word.
std::string spacingLetter(std::string_view word)
{
    for (const BeamSpacing& spacing : beamSpacings)
        if (equalsIgnoringCase(word, spacing.letter) || equalsIgnoringCase(word, spacing.word))
            return std::string(spacing.letter);
    return std::string(word);
}

// The designs' words as a choice: "vertical, dipole or beam".
std::string designChoice()
{
    std::string choice;
    for (std::size_t i = 0; i < designList.size(); ++i) {
        if (i > 0)
            choice += i + 1 < designList.size() ? ", " : " or ";
        choice += designList[i]->word;
    }
    return choice;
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
    bool csv = false;
    bool json = false;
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
            csv = true;
        } else if (argument == "--json") {
            json = true;
        } else if (argument == "--metric") {
            line.metric = true;
        } else if (argument == "--no-header") {
            line.header = false;
        } else {
            return usageError("unknown option " + quoted(argument));
        }
    }
    if (csv && json)
        return usageError("--csv and --json exclude each other");
    line.format = csv    ? CommandLine::Format::Csv
                  : json ? CommandLine::Format::Json
                         : CommandLine::Format::Text;

    if (operands.empty())
        return usageError("no design given: " + designChoice());
    const std::string_view designWord = operands.front();
    for (const Design* design : designList)
        if (equalsIgnoringCase(designWord, design->word))
            line.design = design;
    if (!line.design) {
        if (const Design* meant = suggestion(designWord))
            return usageError("unknown design " + quoted(designWord) + "; did you mean '" +
                              std::string(meant->word) + "'?");
        return usageError("unknown design " + quoted(designWord) + ": " + designChoice());
    }

    std::span<const std::string_view> rest = std::span(operands).subspan(1);
    if (line.design->takesSpacing) {
        // The letter itself is judged by the Beam's own check, for each
        // frequency. Only a letter left out altogether is a usage error: no
        // word at all, or a number where the letter belongs ("beam 14.2").
        if (rest.empty() || readFrequency(rest.front()).kind != FrequencyText::Kind::NotANumber)
            return usageError("beam needs the spacing C or W before the frequencies");
        line.spacing = spacingLetter(rest.front());
        rest = rest.subspan(1);
    }
    if (rest.empty())
        return usageError("no frequency given");
    line.frequencies.assign(rest.begin(), rest.end());
    line.action = CommandLine::Action::Calculate;
    return line;
}

} // namespace vantrelle::terminal
