#include "calculatecommand.h"

#include "layout.h"

namespace vantrelle {

DesignControls designControls(const Design& design)
{
    DesignControls own{};
    for (const ControlRow& row : layoutTable()) {
        if (row.design != &design)
            continue;
        if (row.kind == ControlKind::TextBox)
            own.frequencyField = *textBoxNamed(row.name);
        else
            own.statusLabel = *labelNamed(row.name);
    }
    return own;
}

Label resultLabel(Result result)
{
    for (const ControlRow& row : layoutTable())
        if (row.result == result)
            return *labelNamed(row.name);
    // Every result has its label: the window's tests check each.
    return Label::Label11;
}

void showOutcome(const Outcome& outcome, Controls& controls)
{
    const Design& design = *outcome.design;
    const DesignControls own = designControls(design);
    if (!outcome.failure) {
        controls.setCaption(own.statusLabel, designHeading(design.name, outcome.frequencyText));
        for (const Length& length : outcome.lengths)
            controls.setCaption(resultLabel(length.result), feetAndInches(length));
        return;
    }
    switch (*outcome.failure) {
    case Failure::NotANumber:
        controls.showMessage(entryErrorMessage, entryErrorTitle);
        controls.setText(own.frequencyField, {});
        break;
    case Failure::OutOfRange:
        controls.beep();
        controls.setCaption(own.statusLabel, design.rangeMessage);
        break;
    case Failure::BadSpacing:
        controls.beep();
        controls.setCaption(own.statusLabel, spacingMessage);
        break;
    }
}

Outcome pressCalculate(const Design& design, Controls& controls)
{
    const std::string frequency = controls.text(designControls(design).frequencyField);
    // The spacing field is looked at only once the frequency has passed.
    std::string spacing;
    if (design.takesSpacing && !frequencyFailure(frequency))
        spacing = controls.text(TextBox::Text4);
    Outcome outcome = calculate(design, frequency, spacing);
    showOutcome(outcome, controls);
    return outcome;
}

} // namespace vantrelle
