#include "calculate.h"

#include "frequency.h"

#include <charconv>
#include <cmath>

namespace vantrelle {

namespace {

// One blank, then the digits of a whole number that is zero or more: " 0", " 130".
std::string numberText(long long wholeNumber)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, wholeNumber).ptr;
    std::string text(1, ' ');
    text.append(digits, end);
    return text;
}

} // namespace

FeetAndInches wholeFeetAndInches(double length)
{
    // Rounded down after plain double arithmetic, with no tolerance: where the
    // exact decimal result is a whole number of inches the double can lie just
    // below it, and the text then shows one inch less. No carry into the feet.
    const double feet = std::floor(length);
    const double inches = std::floor((length - feet) * 12.0);
    return {static_cast<long long>(feet), static_cast<long long>(inches)};
}

long long wholeCentimetres(double length)
{
    return static_cast<long long>(std::floor(length * 30.48));
}

std::string feetAndInches(const Length& length)
{
    std::string text = numberText(length.feet);
    text += words(length.result).feetJoiner;
    text += numberText(length.inches);
    text += " IN.";
    return text;
}

std::string designHeading(std::string_view designName, std::string_view frequencyText)
{
    return designHeading(designName, frequencyText, " - Freq: ");
}

std::string designHeading(std::string_view designName, std::string_view frequencyText,
                          std::string_view frequencyJoiner)
{
    std::string heading(designName);
    heading += " Antenna Design";
    heading += frequencyJoiner;
    heading += frequencyText;
    heading += " MHZ";
    return heading;
}

JudgedFrequency judgeFrequency(std::string_view frequencyText)
{
    JudgedFrequency judged{std::string(frequencyText), std::nullopt, 0.0};
    const FrequencyText frequency = readFrequency(frequencyText);
    if (frequency.kind == FrequencyText::Kind::NotANumber) {
        judged.failure = Failure::NotANumber;
        return judged;
    }
    // A number beyond the range of a double is far outside the range either
    // way. Both tests are made, the second also when the first holds.
    const bool beyond = frequency.kind == FrequencyText::Kind::BeyondDouble;
    const double f = frequency.value;
    const bool tooLow = beyond || f < lowestFrequency;
    const bool tooHigh = beyond || f > highestFrequency;
    if (tooLow || tooHigh)
        judged.failure = Failure::OutOfRange;
    else
        judged.f = f;
    return judged;
}

Outcome calculate(const Design& design, const JudgedFrequency& frequency, std::string_view spacing)
{
    Outcome outcome;
    outcome.design = &design;
    outcome.frequencyText = frequency.text;

    outcome.failure = frequency.failure;
    if (outcome.failure)
        return outcome;

    const std::optional<std::vector<double>> lengths = design.lengths(frequency.f, spacing);
    if (!lengths) {
        outcome.failure = Failure::BadSpacing;
        return outcome;
    }

    // Every length, and its feet and inches, before anything is shown.
    outcome.lengths.reserve(design.results.size());
    for (std::size_t i = 0; i < design.results.size(); ++i) {
        const double length = (*lengths)[i];
        const FeetAndInches whole = wholeFeetAndInches(length);
        outcome.lengths.push_back({design.results[i], length, whole.feet, whole.inches});
    }
    return outcome;
}

Outcome calculate(const Design& design, std::string_view frequencyText, std::string_view spacing)
{
    return calculate(design, judgeFrequency(frequencyText), spacing);
}

std::string rangeMessage(const Design& design)
{
    std::string message = "Only Enter ";
    message += frequencyRange;
    message += " MHZ. Click ";
    message += design.name;
    message += " Again";
    return message;
}

} // namespace vantrelle
