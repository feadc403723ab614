#pragma once

// What the terminal calls each result label: the caption the window shows
// beside it, for the text output, and a short name, for the CSV output.

#include "controls.h"

#include <string_view>

namespace vantrelle::terminal {

struct ResultName {
    std::string_view caption; ///< the window's caption beside the label: "Radiator Length:"
    std::string_view csvName; ///< "radiator"
};

/// The names of one of the eight result labels, Label4 to Label24; a status
/// label has none.
ResultName resultName(Label label);

} // namespace vantrelle::terminal
