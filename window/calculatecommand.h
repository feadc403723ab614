#pragma once

// A Calculate button of Form1: its design's fields are read, the design
// computes its outcome, and the outcome is shown in the design's labels.
// Which control shows what is the window's own business, said once in its
// layout table; the designs themselves know no control.

#include "designs/calculate.h"
#include "controls.h"

namespace vantrelle {

/// Shows an outcome of the design's Calculate command on the window:
/// - the lengths: the heading as the design's status, then each length's
///   caption as its result, in the design's order;
/// - a frequency out of range: a beep, then the range message as the status;
/// - a bad spacing letter: a beep, then the spacing message there;
/// - no number: the modal "Entry Error" box, then the design's frequency
///   field emptied.
/// Nothing else is written: after a failure the results stay as they were.
void showOutcome(const Outcome& outcome, Controls& controls);

/// One press of the design's Calculate button: reads its frequency text and
/// judges it, then (for the Beam, and only once the frequency has passed)
/// reads the spacing text, calculates and shows the outcome, which it returns.
Outcome pressCalculate(const Design& design, Controls& controls);

} // namespace vantrelle
