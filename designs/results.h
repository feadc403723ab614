#pragma once

// What the designs compute, each result named by what it is, and the words
// that every front end shows or says for it. This table is the only place
// those words are written: the window's fixed captions beside the results,
// the terminal's text and CSV, and the spoken sentence all read it.

#include <array>
#include <cstddef>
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

inline constexpr std::size_t resultCount = 8;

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
inline constexpr std::array<ResultWords, resultCount> resultWords = {{
    {" FT. ", "Radiator Length:", "radiator", "Radiator length"},
    // The radial line's joiner has no blank after "FT.".
    {" FT.", "Radial Length:", "radial", "Radial length"},
    {" FT. ", "Length Of Each Leg Is:", "leg", "Length of each leg"},
    {" FT. ", "Reflector Length:", "reflector", "Reflector length"},
    {" FT. ", "Driven Length:", "driven", "Driven length"},
    {" FT. ", "Director Length:", "director", "Director length"},
    {" FT. ", "Reflector - Driven:", "reflector-to-driven", "Reflector to driven spacing"},
    {" FT. ", "Driven - Director:", "driven-to-director", "Driven to director spacing"},
}};
} // namespace detail

/// The words of a result.
constexpr const ResultWords& words(Result result)
{
    return detail::resultWords[static_cast<std::size_t>(result)];
}

} // namespace vantrelle
