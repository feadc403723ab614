#include "frequency.h"

#include <charconv>
#include <system_error>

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

    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // A text that is no number at all stops at its first character, so this
    // also answers every other error of from_chars.
    if (stop != end)
        return {};
    if (error == std::errc::result_out_of_range)
        return {FrequencyText::Kind::BeyondDouble, 0.0};
    // Finite: what starts with a digit or a point and is read whole is.
    return {FrequencyText::Kind::Number, negative ? -value : value};
}

} // namespace vantrelle
