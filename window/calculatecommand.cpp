/*
 * Carries out a Calculate command, from reading the entry to showing what came of it.
 * pressCalculate reads the fields, has calculate() work out an outcome, passes that to showOutcome
 * and returns it to the caller. The window is read and written only through Controls, and a table
 * built from the layout at first use says which control belongs to which design or result.
 */
#include "calculatecommand.h"

#include "layout.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vantrelle {

namespace {

// Which control shows what, read from the layout table once: every Calculate
// looks its controls up, and names are slower to compare than pointers.
struct Shown {
    // Designs are matched by address, so a lookup needs the very object the layout rows point to;
    // an equal copy is not found.
    std::vector<std::pair<const Design*, DesignControls>> designs;
    std::array<Label, resultCount> resultLabels{};
};

const Shown& shown()
{
    static const Shown table = [] {
        Shown found;
        for (const ControlRow& row : layoutTable()) {
            // A row with a result must name a label, and the result's value is its index in the
            // array.
            if (row.result)
                found.resultLabels[static_cast<std::size_t>(*row.result)] = *labelNamed(row.name);
            if (!row.design)
                continue;
            auto own = std::ranges::find(found.designs, row.design,
                                         &std::pair<const Design*, DesignControls>::first);
            // The first row of a design adds its entry and later rows fill it in. insert() may
            // move the entries, so its returned iterator is the one to use.
            if (own == found.designs.end())
                own = found.designs.insert(own, {row.design, {}});
            // A second text box row for the same design would overwrite the first, and so would a
            // second row of another kind.
            if (row.kind == ControlKind::TextBox)
                own->second.frequencyField = *textBoxNamed(row.name);
            else
                own->second.statusLabel = *labelNamed(row.name);
        }
        return found;
    }();
    return table;
}

} // namespace

DesignControls designControls(const Design& design)
{
    for (const auto& [shownDesign, controls] : shown().designs)
        if (shownDesign == &design)
            return controls;
    return {};
}

Label resultLabel(Result result) { return shown().resultLabels[static_cast<std::size_t>(result)]; }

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
    // A failure leaves the result labels as they are, and only an entry that is not a number is
    // cleared from its box.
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
    // Otherwise calculate() is given an empty spacing.
    if (design.takesSpacing && !frequencyFailure(frequency))
        spacing = controls.text(TextBox::Text4);
    Outcome outcome = calculate(design, frequency, spacing);
    showOutcome(outcome, controls);
    return outcome;
}

} // namespace vantrelle
