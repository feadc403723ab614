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

namespace {

std::string feetAndInchesText(FeetAndInches whole, std::string_view feetJoiner)
{
    std::string text = numberText(whole.feet);
    text += feetJoiner;
    text += numberText(whole.inches);
    text += " IN.";
    return text;
}

} // namespace

std::string feetAndInches(double length, std::string_view feetJoiner)
{
    return feetAndInchesText(wholeFeetAndInches(length), feetJoiner);
}

std::string feetAndInches(const Length& length)
{
    return feetAndInchesText({length.feet, length.inches}, words(length.result).feetJoiner);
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

namespace {

// The frequency of a text that frequencyFailure() has let through.
double frequencyOf(std::string_view frequencyText)
{
    return readFrequency(frequencyText).value;
}

} // namespace

std::optional<Failure> frequencyFailure(std::string_view frequencyText)
{
    const FrequencyText frequency = readFrequency(frequencyText);
    if (frequency.kind == FrequencyText::Kind::NotANumber)
        return Failure::NotANumber;
    // A number beyond the range of a double is far outside 1.8 to 450 either
    // way. Both tests are made, the second also when the first holds.
    const bool beyond = frequency.kind == FrequencyText::Kind::BeyondDouble;
    const double f = frequency.value;
    const bool tooLow = beyond || f < 1.8;
    const bool tooHigh = beyond || f > 450.0;
    if (tooLow || tooHigh)
        return Failure::OutOfRange;
    return std::nullopt;
}

Outcome calculate(const Design& design, std::string_view frequencyText, std::string_view spacing)
{
    Outcome outcome;
    outcome.design = &design;
    outcome.frequencyText = frequencyText;

    outcome.failure = frequencyFailure(frequencyText);
    if (outcome.failure)
        return outcome;

    // The text cannot change while the command runs, so every conversion of
    // it gives the same f.
    const double f = frequencyOf(frequencyText);
    const std::optional<std::vector<double>> lengths = design.lengths(f, spacing);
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

} // namespace vantrelle
