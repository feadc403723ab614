#pragma once

// A text inside a fuzzer's report: printable ASCII as it is, every other
// byte (and the backslash) as \xNN, and at most `shown` bytes of it.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrelle::fuzz {

inline std::string printable(std::string_view text, std::size_t shown)
{
    std::string out;
    for (const unsigned char c : text.substr(0, shown)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > shown)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace vantrelle::fuzz
