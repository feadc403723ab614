#include "calculatecommand.h"

namespace vantrelle {

DesignControls designControls(const Design& design)
{
    if (&design == &verticalDesign)
        return {TextBox::Text1, Label::Label7};
    if (&design == &dipoleDesign)
        return {TextBox::Text2, Label::Label9};
    return {TextBox::Text3, Label::Label13};
}

Label resultLabel(Result result)
{
    switch (result) {
    case Result::Radiator: return Label::Label4;
    case Result::Radial: return Label::Label6;
    case Result::Leg: return Label::Label11;
    case Result::Reflector: return Label::Label15;
    case Result::Driven: return Label::Label17;
    case Result::Director: return Label::Label19;
    case Result::ReflectorToDriven: return Label::Label24;
    case Result::DrivenToDirector: return Label::Label22;
    }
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
