#pragma once

// What the designs compute, each result named by what it is, and the words
// that every front end shows or says for it. This table is the only place
// those words are written: the window's fixed captions beside the results,
// the terminal's text and CSV, and the spoken sentence all read it.

#include <cstddef>
#include <iterator>
#include <string_view>

namespace vantrelle {

/// One length of one design. Declared in the order a listener hears them:
/// the Vertical's two, the Dipole's leg, then the Beam's three elements
/// before its two spacings.
enum class Result {
    Radiator,          ///< Vertical
    Radial,            ///< Vertical
    Leg,               ///< Dipole: each leg
    Reflector,         ///< Beam
    Driven,            ///< Beam: the driven element
    Director,          ///< Beam
    ReflectorToDriven, ///< Beam: the spacing from reflector to driven element
    DrivenToDirector,  ///< Beam: the spacing from driven element to director
};

struct ResultWords {
    /// Between the feet and the inches of its caption: " FT. " gives
    /// " 67 FT.  3 IN.", since the inches bring their own blank.
    std::string_view feetJoiner;
    /// The window's fixed caption beside the length: "Radiator Length:".
    std::string_view caption;
    /// The name in the terminal's CSV and JSON: "radiator".
    std::string_view csvName;
    /// What a listener hears before the length: "Radiator length".
    std::string_view spokenName;
};

namespace detail {
inline constexpr ResultWords resultWords[] = {
    {" FT. ", "Radiator Length:", "radiator", "Radiator length"},
    // The radial line's joiner has no blank after "FT.".
    {" FT.", "Radial Length:", "radial", "Radial length"},
    {" FT. ", "Length Of Each Leg Is:", "leg", "Length of each leg"},
    {" FT. ", "Reflector Length:", "reflector", "Reflector length"},
    {" FT. ", "Driven Length:", "driven", "Driven length"},
    {" FT. ", "Director Length:", "director", "Director length"},
    {" FT. ", "Reflector - Driven:", "reflector-to-driven", "Reflector to driven spacing"},
    {" FT. ", "Driven - Director:", "driven-to-director", "Driven to director spacing"},
};
} // namespace detail

/// How many results there are: one row of words each, in the enum's order.
/// The designs' results together are each of them once (calculate_test).
inline constexpr std::size_t resultCount = std::size(detail::resultWords);
static_assert(static_cast<std::size_t>(Result::DrivenToDirector) + 1 == resultCount,
              "each result has its row of words, and the last result is the last row");

/// The words of a result.
constexpr const ResultWords& words(Result result)
{
    return detail::resultWords[static_cast<std::size_t>(result)];
}

} // namespace vantrelle
