#pragma once

#include <string_view>

namespace vantrelle {

/// What a frequency field's text says, once read as a number.
struct FrequencyText {
    enum class Kind {
        Number,      ///< a finite decimal number, in `value`
        BeyondDouble,///< a well-formed number too large or too small for a double
        NotANumber,  ///< empty, words, "nan", "inf", anything else
    };
    Kind kind = Kind::NotANumber;
    double value = 0.0;
};

/// Reads a frequency text as a number, without regard to the locale.
///
/// Accepted: optional blanks (space or tab) before and after; an optional
/// leading '+' or '-'; decimal digits with at most one '.' as the decimal
/// point; an optional exponent ("35e-1"). The whole text must be used.
/// Rejected: the empty text, a decimal comma, digit grouping, hexadecimal,
/// and the words "nan", "inf" and "infinity", whose values are no length.
/// A plain decimal converts to the nearest double.
FrequencyText readFrequency(std::string_view text);

} // namespace vantrelle
