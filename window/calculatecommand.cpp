/*
 * Reads and judges the input, hands it to calculate, and leaves the writing to showOutcome, which
 * branches on whether the outcome holds a failure.
 */
#include "calculatecommand.h"

namespace vantrelle {

void showOutcome(const Outcome& outcome, Controls& controls)
{
    // Dereferenced before the failure is looked at, so a failed outcome must carry its design too.
    const Design& design = *outcome.design;
    if (!outcome.failure) {
        controls.setStatus(design, designHeading(design.name, outcome.frequencyText));
        for (const Length& length : outcome.lengths)
            controls.setResult(length.result, feetAndInches(length));
        return;
    }
    // The return above leaves only failures here.
    switch (*outcome.failure) {
    case Failure::NotANumber:
        controls.showMessage(entryErrorMessage, entryErrorTitle);
        controls.emptyFrequencyField(design);
        break;
    case Failure::OutOfRange:
        controls.beep();
        controls.setStatus(design, rangeMessage(design));
        break;
    case Failure::BadSpacing:
        controls.beep();
        controls.setStatus(design, spacingMessage);
        break;
    }
}

Outcome pressCalculate(const Design& design, Controls& controls)
{
    const JudgedFrequency frequency = judgeFrequency(controls.frequencyText(design));
    // The spacing field is looked at only once the frequency has passed.
    std::string spacing;
    if (design.takesSpacing && !frequency.failure)
        spacing = controls.spacingText();
    // Runs even after a failed frequency, which carries its failure along; spacing is then empty.
    Outcome outcome = calculate(design, frequency, spacing);
    showOutcome(outcome, controls);
    return outcome;
}

} // namespace vantrelle
