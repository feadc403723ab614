#include "frequency.h"

#include <charconv>
#include <system_error>

// A standard library with no from_chars for a double (the libc++ of the
// page's WebAssembly build) converts with fast_float, the algorithm of
// libstdc++'s own from_chars.
#if !defined(__cpp_lib_to_chars)
#include <algorithm>
#include <cmath>
#include <fast_float.h>
#endif

namespace vantrelle {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool startsWithDigitOrPoint(std::string_view text)
{
    return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.');
}

struct Converted {
    const char* stop;  ///< where the number ends
    bool beyond;       ///< too large for a double, or too small to be told from zero
    double value;
};

// A decimal number from the start of the text, correctly rounded.
Converted toDouble(std::string_view text)
{
    const char* const end = text.data() + text.size();
    double value = 0.0;
#if defined(__cpp_lib_to_chars)
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return {stop, error == std::errc::result_out_of_range, value};
#else
    const fast_float::from_chars_result result =
        fast_float::from_chars(text.data(), end, value, fast_float::chars_format::general);
    // Before version 4 fast_float gives infinity, or zero, where libstdc++
    // says the number is out of range; zero is out of range only where a
    // digit before the exponent is not.
    const bool read = result.ec == std::errc();
    const char* const exponent = std::find_if(text.data(), result.ptr,
                                              [](char c) { return c == 'e' || c == 'E'; });
    const bool zeroDigits = std::none_of(text.data(), exponent,
                                         [](char c) { return c >= '1' && c <= '9'; });
    const bool beyond = result.ec == std::errc::result_out_of_range ||
                        (read && (std::isinf(value) || (value == 0.0 && !zeroDigits)));
    return {result.ptr, beyond, value};
#endif
}

} // namespace

FrequencyText readFrequency(std::string_view text)
{
    text = trimBlanks(text);
    // from_chars takes a '-' but not a '+'; one sign is allowed, then digits.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Also keeps from_chars away from "inf" and "nan", which it would accept.
    if (!startsWithDigitOrPoint(text))
        return {};

    const Converted number = toDouble(text);
    // A text that is no number at all stops at its first character, so this
    // also answers every other error of the conversion.
    if (number.stop != text.data() + text.size())
        return {};
    if (number.beyond)
        return {FrequencyText::Kind::BeyondDouble, 0.0};
    // Finite: what starts with a digit or a point and is read whole is.
    return {FrequencyText::Kind::Number, negative ? -number.value : number.value};
}

} // namespace vantrelle
