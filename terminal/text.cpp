/*
 * Writes text of any content in three notations: quoted for messages, as a CSV field and as a JSON
 * string. The first and the last take it one UTF-8 character at a time through firstCharacter,
 * copy ordinary characters and replace control characters and invalid bytes. The CSV form works
 * byte by byte and changes nothing but quotes.
 */
#include "text.h"

#include <cstddef>

namespace vantrelle::terminal {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The length of the valid UTF-8 sequence at the start of `text` and the
// character it encodes; a length of 0 where the first byte starts none.
// Overlong forms, surrogates and values beyond U+10FFFF are not valid.
struct Utf8Character {
    std::size_t length = 0;
    char32_t value = 0;
};

// The text must not be empty, as its first byte is read at once; both callers loop only while some
// is left. The bytes C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xe9, with a length of 2.
Utf8Character firstCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {1, first};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((first & 0xe0) == 0xc0) {
        length = 2, value = first & 0x1f, smallest = 0x80;
    } else if ((first & 0xf0) == 0xe0) {
        length = 3, value = first & 0x0f, smallest = 0x800;
    } else if ((first & 0xf8) == 0xf0) {
        length = 4, value = first & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return {};
        value = (value << 6) | (byte(i) & 0x3f);
    }
    // The bytes C0 AF would decode to 0x2f, which is below 0x80 and belongs in one byte, so they
    // are refused.
    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return {};
    return {length, value};
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

void appendByteEscape(std::string& out, unsigned char byte)
{
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xf];
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out(1, '\'');
    while (!text.empty()) {
        const Utf8Character c = firstCharacter(text);
        // Only one byte is skipped, so that a valid character right after it is kept: FF 41 gives
        // \xffA.
        if (c.length == 0) {
            appendByteEscape(out, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        // The backslash is doubled so that a typed \x41 is not taken for an escape. Other control
        // characters are escaped byte by byte: U+0085 becomes \xc2\x85.
        if (c.value == '\t')
            out += "\\t";
        else if (c.value == '\n')
            out += "\\n";
        else if (c.value == '\r')
            out += "\\r";
        else if (c.value == '\\')
            out += "\\\\";
        else if (isControl(c.value))
            for (std::size_t i = 0; i < c.length; ++i)
                appendByteEscape(out, static_cast<unsigned char>(text[i]));
        else
            out += text.substr(0, c.length);
        text.remove_prefix(c.length);
    }
    out += '\'';
    return out;
}

std::string csvField(std::string_view text)
{
    // A plain field stays bare. Otherwise it is wrapped in quotes and inner ones are doubled: a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out(1, '"');
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string jsonString(std::string_view text)
{
    std::string out(1, '"');
    while (!text.empty()) {
        const Utf8Character c = firstCharacter(text);
        if (c.length == 0) {
            // Each invalid byte becomes one replacement character, which keeps the string valid
            // JSON but loses the byte's value.
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c.value == '"') {
            out += "\\\"";
        } else if (c.value == '\\') {
            out += "\\\\";
        } else if (c.value == '\n') {
            out += "\\n";
        } else if (c.value == '\r') {
            out += "\\r";
        } else if (c.value == '\t') {
            out += "\\t";
        } else if (isControl(c.value)) {
            out += "\\u00";
            out += hexDigits[c.value >> 4];
            out += hexDigits[c.value & 0xf];
        } else {
            out += text.substr(0, c.length);
        }
        text.remove_prefix(c.length);
    }
    out += '"';
    return out;
}

} // namespace vantrelle::terminal
