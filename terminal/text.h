#pragma once

// Texts from the command line or standard input, made safe for where they
// are written: inside a one-line message on a terminal, in a CSV field, in
// a JSON string. Such a text can hold any byte: control characters, quotes,
// backslashes and bytes that are no UTF-8 at all.

#include <string>
#include <string_view>

namespace vantrelle::terminal {

/// The text in single quotes for a message: every control character (C0,
/// DEL and the C1 range, U+0080 to U+009F) and every byte that is not part
/// of valid UTF-8 written as an escape (\t, \n, \r or \xHH per byte), so
/// that the message stays one line and a terminal acts on none of it; a
/// backslash is written twice, so that no escape can be mistaken for text.
/// Other UTF-8 passes as it is: "'Länge'".
std::string quoted(std::string_view text);

/// One field of a CSV record: in double quotes, with its quotes doubled, if
/// it holds a comma, a double quote or a line break.
std::string csvField(std::string_view text);

/// The text as a JSON string, in double quotes: the quote and backslash
/// escaped, control characters as \n, \r, \t or \u00XX, and each byte that
/// is not part of valid UTF-8 replaced by U+FFFD, so that the result is
/// valid JSON whatever the text.
std::string jsonString(std::string_view text);

} // namespace vantrelle::terminal
