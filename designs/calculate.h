#pragma once

// The three Calculate commands, as functions of what the user typed. A
// command takes the text of the design's frequency field (and, for the
// Beam, of its spacing field) and returns its outcome: the lengths it
// computed, each named by what it is and split into whole feet and inches,
// or which failure it met. The front ends render that outcome: the window
// writes it into Form1's labels (or beeps, or shows the "Entry Error" box),
// the speech words it and the terminal prints it. The frame is written once;
// a design is the data that fills it in.

#include "results.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {

/// Everything that tells one design's Calculate command from another's.
struct Design {
    std::string_view name;         ///< opens the heading: "Dipole Antenna Design - Freq: ..."
    std::string_view word;         ///< "dipole": the design in the terminal's command line, CSV and JSON
    bool takesSpacing = false;     ///< the Beam reads its spacing letter
    std::span<const Result> results; ///< in the order the window writes them
    /// The design's own check of the spacing text, then its formulas: the
    /// lengths in feet, one for each of `results` and in the same order.
    /// Returns nothing when the own check fails (the Beam's spacing letter).
    std::optional<std::vector<double>> (*lengths)(double f, std::string_view spacing);
};

extern const Design verticalDesign;
extern const Design dipoleDesign;
extern const Design beamDesign;

/// The three designs, in the order the window shows them.
inline constexpr std::array<const Design*, 3> designList = {&verticalDesign, &dipoleDesign,
                                                            &beamDesign};

/// The frequencies every design takes, in MHz, both ends included, and the
/// words in which the messages give them.
inline constexpr double lowestFrequency = 1.8;
inline constexpr double highestFrequency = 450.0;
inline constexpr std::string_view frequencyRange = "1.8 to 450";

/// Why a Calculate command gave no lengths.
enum class Failure {
    NotANumber, ///< the frequency text is empty or no number: the "Entry Error" box
    OutOfRange, ///< the frequency lies outside the range the designs take
    BadSpacing, ///< the Beam's spacing text is none of C, c, W and w
};

/// One computed length.
struct Length {
    Result result;
    double feetExact;   ///< the length in feet, as the formula gave it
    long long feet;     ///< its whole part
    long long inches;   ///< the whole part of the rest times 12: 0 to 11
};

/// What one Calculate command came to.
struct Outcome {
    const Design* design = nullptr;
    std::string frequencyText;      ///< as typed, for the heading
    std::optional<Failure> failure; ///< none: the lengths are there
    std::vector<Length> lengths;    ///< on success, in the design's order

    bool succeeded() const { return !failure; }
};

/// A frequency text, judged: the frequency it gives, or why it gives none.
struct JudgedFrequency {
    std::string text;               ///< as typed
    std::optional<Failure> failure; ///< NotANumber or OutOfRange; none: `f` holds it
    double f = 0.0;                 ///< in MHz, within the range, when it passed
};

/// The first step of every Calculate command, the judging of the frequency
/// text: NotANumber, OutOfRange, or a frequency the designs take.
JudgedFrequency judgeFrequency(std::string_view frequencyText);

/// One press of a design's Calculate button, once its frequency text has been
/// judged. `spacing` is read only by a design that takes a spacing, and only
/// when the frequency has passed.
Outcome calculate(const Design& design, const JudgedFrequency& frequency,
                  std::string_view spacing = {});
/// The same on the texts of its fields: the frequency text judged, then the rest.
Outcome calculate(const Design& design, std::string_view frequencyText,
                  std::string_view spacing = {});

/// What the window shows on a range error: "Only Enter ", the range, " MHZ.
/// Click Dipole Again".
std::string rangeMessage(const Design& design);

/// The whole feet and inches of a length in feet, rounded down.
struct FeetAndInches {
    long long feet;
    long long inches;
};
FeetAndInches wholeFeetAndInches(double length);

/// The whole centimetres of a length in feet: the length times 30.48 (one
/// IEEE multiplication by the double nearest 30.48), rounded down with no
/// tolerance, as the feet and inches are. 67.276... ft gives 2051.
long long wholeCentimetres(double length);

/// The caption of a computed length, from its whole feet and inches, with its
/// result's joiner: " 67 FT.  3 IN." with the joiner " FT. ".
std::string feetAndInches(const Length& length);

/// The status caption after a success: "Dipole Antenna Design - Freq: 3.5 MHZ".
std::string designHeading(std::string_view designName, std::string_view frequencyText);
/// The same words with another joiner before the frequency: ", frequency "
/// gives "Dipole Antenna Design, frequency 3.5 MHZ".
std::string designHeading(std::string_view designName, std::string_view frequencyText,
                          std::string_view frequencyJoiner);

/// The Beam's two spacings. The window takes a spacing's letter in either
/// case, exactly as typed; the terminal also takes its word, in any case.
/// The factors times the wavelength 934.8 / f give the two spacings.
struct BeamSpacing {
    std::string_view letter;      ///< "C", as the terminal writes it
    std::string_view lowerLetter; ///< "c"
    std::string_view word;        ///< "close"
    std::string_view title;       ///< "Close", in the terminal's heading
    double reflectorToDriven;
    double drivenToDirector;
};

inline constexpr std::array<BeamSpacing, 2> beamSpacings = {{
    {"C", "c", "close", "Close", 0.16, 0.16},
    {"W", "w", "wide", "Wide", 0.23, 0.19},
}};

/// The spacing whose letter, in either case, the text is; none for any other
/// text: no blanks, no second letter, no word.
const BeamSpacing* beamSpacing(std::string_view letter);

inline constexpr std::string_view entryErrorMessage =
    "Please Only Enter Numbers. Select Antenna Design Again.";
inline constexpr std::string_view entryErrorTitle = "Entry Error";
inline constexpr std::string_view spacingMessage = "Please Enter Only C,c or W,w Click Beam Again";

} // namespace vantrelle
