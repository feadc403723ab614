#pragma once

// A Calculate button of Form1: its design's fields are read, the design
// computes its outcome, and the outcome is shown in the design's labels.
// Which control shows what is the window's own business, said once in its
// layout table; the designs themselves know no control.

#include "designs/calculate.h"
#include "controls.h"

namespace vantrelle {

/// The controls of one design on Form1.
struct DesignControls {
    TextBox frequencyField;
    Label statusLabel;
};

/// The design's frequency field and status label, as the layout table has them.
DesignControls designControls(const Design& design);

/// The result label that shows a result, as the layout table has it: Label11
/// shows each leg.
Label resultLabel(Result result);

/// Shows an outcome of the design's Calculate command on the window:
/// - the lengths: the heading in the status label, then each length's
///   caption in its result label, in the design's order;
/// - a frequency out of range: a beep, then the range message in the status
///   label;
/// - a bad spacing letter: a beep, then the spacing message there;
/// - no number: the modal "Entry Error" box, then the frequency field emptied.
/// Nothing else is written: after a failure the results stay as they were.
void showOutcome(const Outcome& outcome, Controls& controls);

/// One press of the design's Calculate button: reads its frequency field
/// (and the spacing field, for the Beam), calculates and shows the outcome,
/// which it returns.
Outcome pressCalculate(const Design& design, Controls& controls);

} // namespace vantrelle
