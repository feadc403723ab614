#include "calculate.h"

#include "frequency.h"

#include <charconv>
#include <cmath>

namespace vantrelle {

namespace {

// One blank, then the digits of a whole number that is zero or more: " 0", " 130".
std::string numberText(double wholeNumber)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits,
                                   static_cast<long long>(wholeNumber)).ptr;
    std::string text(1, ' ');
    text.append(digits, end);
    return text;
}

} // namespace

std::string feetAndInches(double length, std::string_view feetJoiner)
{
    // Rounded down after plain double arithmetic, with no tolerance: where the
    // exact decimal result is a whole number of inches the double can lie just
    // below it, and the text then shows one inch less. No carry into the feet.
    const double feet = std::floor(length);
    const double inches = std::floor((length - feet) * 12.0);
    std::string text = numberText(feet);
    text += feetJoiner;
    text += numberText(inches);
    text += " IN.";
    return text;
}

std::string designHeading(std::string_view designName, std::string_view frequencyText)
{
    std::string heading(designName);
    heading += " Antenna Design - Freq: ";
    heading += frequencyText;
    heading += " MHZ";
    return heading;
}

void calculate(const Design& design, Controls& controls)
{
    const FrequencyText frequency = readFrequency(controls.text(design.frequencyField));
    if (frequency.kind == FrequencyText::Kind::NotANumber) {
        controls.showMessage(entryErrorMessage, entryErrorTitle);
        controls.setText(design.frequencyField, {});
        return;
    }

    // A number beyond the range of a double is far outside 1.8 to 450 either way.
    const bool beyond = frequency.kind == FrequencyText::Kind::BeyondDouble;
    const double f = frequency.value;
    const bool tooLow = beyond || f < 1.8;
    const bool tooHigh = beyond || f > 450.0;
    if (tooLow || tooHigh) {
        controls.beep();
        controls.setCaption(design.statusLabel, design.rangeMessage);
        return;
    }

    const std::optional<std::vector<double>> lengths = design.lengths(controls, f);
    if (!lengths)
        return;

    // Every caption is made before the first one is written.
    std::vector<std::string> captions;
    captions.reserve(design.resultLabels.size());
    for (std::size_t i = 0; i < design.resultLabels.size(); ++i)
        captions.push_back(feetAndInches((*lengths)[i], design.resultLabels[i].feetJoiner));

    controls.setCaption(design.statusLabel,
                        designHeading(design.name, controls.text(design.frequencyField)));
    for (std::size_t i = 0; i < design.resultLabels.size(); ++i)
        controls.setCaption(design.resultLabels[i].label, captions[i]);
}

} // namespace vantrelle
