#pragma once

// The three Calculate commands. Each one reads its design's frequency field,
// checks that the frequency lies between 1.8 and 450 MHz, computes the
// design's lengths and writes them, in whole feet and inches, into the
// design's result labels, with a heading in its status label. A frequency out
// of range gets a beep and a message in the status label; a text that is no
// number gets a modal "Entry Error" box, after which the field is emptied.
// The frame is written once; a design is the data that fills it in.

#include "controls.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {

/// A result label and the text between its feet and its inches.
struct ResultLabel {
    Label label;
    std::string_view feetJoiner;
};

/// Everything that tells one design's Calculate command from another's.
struct Design {
    std::string_view name;           ///< opens the heading: "Dipole Antenna Design - Freq: ..."
    TextBox frequencyField;
    Label statusLabel;
    std::string_view rangeMessage;
    std::span<const ResultLabel> resultLabels; ///< in the order they are written
    /// The design's own checks, then its formulas: the lengths in feet, one
    /// for each result label and in the same order. Returns nothing when an
    /// own check has failed; the check has then answered the user itself.
    std::optional<std::vector<double>> (*lengths)(Controls& controls, double f);
};

extern const Design verticalDesign; // Command3D4
extern const Design dipoleDesign;   // Command3D5
extern const Design beamDesign;     // Command3D6

/// One press of a design's Calculate button.
void calculate(const Design& design, Controls& controls);

/// The caption of a length: " 67 FT.  3 IN." with the joiner " FT. ".
std::string feetAndInches(double length, std::string_view feetJoiner);

/// The status caption after a success: "Dipole Antenna Design - Freq: 3.5 MHZ".
std::string designHeading(std::string_view designName, std::string_view frequencyText);

inline constexpr std::string_view entryErrorMessage =
    "Please Only Enter Numbers. Select Antenna Design Again.";
inline constexpr std::string_view entryErrorTitle = "Entry Error";
inline constexpr std::string_view spacingMessage = "Please Enter Only C,c or W,w Click Beam Again";

} // namespace vantrelle
