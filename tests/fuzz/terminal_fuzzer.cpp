// Fuzzes the terminal front end with arbitrary argument vectors and
// standard-input text, in the process.
//
// Input layout (every part may be missing):
//
//   byte 0        the number of arguments: byte % 8
//   then          each argument, ended by a NUL byte (the last one may end
//                 with the input instead); any other byte, invalid UTF-8
//                 included
//   the rest      standard input, as it is
//
// So "\x03" "--json\0dipole\0-\0" "3.5\r\n7.1\n" is `vantrelle --json
// dipole -` reading two lines. The seeds in terminal_corpus/ are written so.
//
// Every run must keep these rules, or it aborts:
//
//   - the status is 0, 1 or 2; with 2, stdout is empty and stderr is one
//     line "vantrelle: ..." and then the usage;
//   - every line on stderr starts with "vantrelle: " and is printable: no
//     control character but its final line feed, valid UTF-8 with no C1
//     control, whatever bytes the arguments and stdin held;
//   - a calculation (not the help or version) has status 0 exactly when
//     stderr is empty;
//   - the same command line with --json in front writes the same stderr and
//     status, and each line of its stdout is one valid JSON object of the
//     documented shape; each such object's lengths, or its error kind, are
//     what the designs' Calculate command gives for its frequency text, the
//     centimetres the whole part of feet times 30.48.

#include "designs/calculate.h"
#include "terminal/terminal.h"

#include <cmath>
#include "printable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
    std::vector<std::string_view> arguments;
    std::string_view input;
};

Case split(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Case c;
    if (bytes.empty())
        return c;
    const int count = static_cast<unsigned char>(bytes.front()) % 8;
    bytes.remove_prefix(1);
    for (int i = 0; i < count && !bytes.empty(); ++i) {
        const std::size_t end = bytes.find('\0');
        c.arguments.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    c.input = bytes;
    return c;
}

struct Run {
    int status;
    std::string out;
    std::string err;
};

Run run(const std::vector<std::string_view>& arguments, std::string_view input)
{
    std::istringstream in{std::string(input)};
    std::ostringstream out;
    std::ostringstream err;
    const int status = vantrelle::terminal::run(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

std::string printable(std::string_view text) { return vantrelle::fuzz::printable(text, 400); }

[[noreturn]] void fail(const Case& c, const std::string& what, const Run& r)
{
    std::fprintf(stderr, "terminal_fuzzer: %s\n  arguments:", what.c_str());
    for (const std::string_view a : c.arguments)
        std::fprintf(stderr, " '%s'", printable(a).c_str());
    std::fprintf(stderr, "\n  stdin: '%s'\n  status %d\n  stdout: '%s'\n  stderr: '%s'\n",
                 printable(c.input).c_str(), r.status, printable(r.out).c_str(),
                 printable(r.err).c_str());
    std::abort();
}

// The length of the valid UTF-8 character at the start, 0 if none, and
// whether it is a C1 control (U+0080 to U+009F).
std::size_t utf8Length(std::string_view text, bool& c1)
{
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    c1 = false;
    if (b(0) < 0x80)
        return 1;
    std::size_t n = b(0) >= 0xc2 && b(0) <= 0xdf   ? 2
                    : b(0) >= 0xe0 && b(0) <= 0xef ? 3
                    : b(0) >= 0xf0 && b(0) <= 0xf4 ? 4
                                                   : 0;
    if (n == 0 || text.size() < n)
        return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xc0) != 0x80)
            return 0;
    // No overlong forms, surrogates or values beyond U+10FFFF.
    if ((b(0) == 0xe0 && b(1) < 0xa0) || (b(0) == 0xed && b(1) >= 0xa0) ||
        (b(0) == 0xf0 && b(1) < 0x90) || (b(0) == 0xf4 && b(1) >= 0x90))
        return 0;
    c1 = b(0) == 0xc2 && b(1) <= 0x9f;
    return n;
}

bool printableLine(std::string_view line)
{
    while (!line.empty()) {
        bool c1 = false;
        const std::size_t n = utf8Length(line, c1);
        const auto first = static_cast<unsigned char>(line.front());
        if (n == 0 || c1 || first < 0x20 || first == 0x7f)
            return false;
        line.remove_prefix(n);
    }
    return true;
}

// --- A small JSON reader, of this file's own --------------------------------

struct Json {
    enum class Kind { Null, Number, String, Array, Object } kind = Kind::Null;
    long long number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::string> keys; ///< of an object's members, in their order
    std::vector<Json> values;      ///< of an object's members, key by key

    const Json* member(std::string_view name) const
    {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == name)
                return &values[i];
        return nullptr;
    }
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    // The whole text as one value, or nothing if it is no valid JSON.
    std::optional<Json> document()
    {
        std::optional<Json> value = read();
        if (!value || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    bool take(char c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    std::optional<Json> read()
    {
        if (++m_depth > 8 || m_at >= m_text.size())
            return std::nullopt;
        std::optional<Json> value;
        const char c = m_text[m_at];
        if (c == '{')
            value = object();
        else if (c == '[')
            value = array();
        else if (c == '"')
            value = string();
        else if (literal("null"))
            value = Json{};
        else
            value = number();
        --m_depth;
        return value;
    }

    std::optional<Json> object()
    {
        Json value;
        value.kind = Json::Kind::Object;
        take('{');
        if (take('}'))
            return value;
        do {
            std::optional<Json> key = string();
            if (!key || !take(':'))
                return std::nullopt;
            std::optional<Json> member = read();
            if (!member)
                return std::nullopt;
            value.keys.push_back(key->text);
            value.values.push_back(*member);
        } while (take(','));
        return take('}') ? std::optional(value) : std::nullopt;
    }

    std::optional<Json> array()
    {
        Json value;
        value.kind = Json::Kind::Array;
        take('[');
        if (take(']'))
            return value;
        do {
            std::optional<Json> item = read();
            if (!item)
                return std::nullopt;
            value.items.push_back(*item);
        } while (take(','));
        return take(']') ? std::optional(value) : std::nullopt;
    }

    std::optional<Json> number()
    {
        Json value;
        value.kind = Json::Kind::Number;
        const std::size_t start = m_at;
        take('-');
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' &&
               m_at - start < 18)
            value.number = value.number * 10 + (m_text[m_at++] - '0');
        const std::size_t digits = m_at - start - (m_text[start] == '-' ? 1 : 0);
        if (digits == 0 || (digits > 1 && m_text[m_at - digits] == '0'))
            return std::nullopt;
        if (m_text[start] == '-')
            value.number = -value.number;
        return value;
    }

    // A string: no raw control character, valid UTF-8, the escapes of JSON.
    std::optional<Json> string()
    {
        Json value;
        value.kind = Json::Kind::String;
        if (!take('"'))
            return std::nullopt;
        while (m_at < m_text.size()) {
            const std::string_view rest = m_text.substr(m_at);
            const auto first = static_cast<unsigned char>(rest.front());
            if (first == '"') {
                ++m_at;
                return value;
            }
            if (first < 0x20)
                return std::nullopt;
            if (first != '\\') {
                bool c1 = false;
                const std::size_t n = utf8Length(rest, c1);
                if (n == 0)
                    return std::nullopt;
                value.text += rest.substr(0, n);
                m_at += n;
                continue;
            }
            if (rest.size() < 2)
                return std::nullopt;
            m_at += 2;
            switch (rest[1]) {
            case '"': value.text += '"'; break;
            case '\\': value.text += '\\'; break;
            case '/': value.text += '/'; break;
            case 'b': value.text += '\b'; break;
            case 'f': value.text += '\f'; break;
            case 'n': value.text += '\n'; break;
            case 'r': value.text += '\r'; break;
            case 't': value.text += '\t'; break;
            case 'u': {
                if (rest.size() < 6)
                    return std::nullopt;
                unsigned code = 0;
                for (const char h : rest.substr(2, 4)) {
                    const int digit = h >= '0' && h <= '9'   ? h - '0'
                                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                             : -1;
                    if (digit < 0)
                        return std::nullopt;
                    code = code * 16 + static_cast<unsigned>(digit);
                }
                m_at += 4;
                // As UTF-8; the writer under test sends no surrogates.
                if (code >= 0xd800 && code <= 0xdfff)
                    return std::nullopt;
                if (code < 0x80) {
                    value.text += static_cast<char>(code);
                } else if (code < 0x800) {
                    value.text += static_cast<char>(0xc0 | (code >> 6));
                    value.text += static_cast<char>(0x80 | (code & 0x3f));
                } else {
                    value.text += static_cast<char>(0xe0 | (code >> 12));
                    value.text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                    value.text += static_cast<char>(0x80 | (code & 0x3f));
                }
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_depth = 0;
};

// --- The rules -------------------------------------------------------------

const std::map<std::string_view, const vantrelle::Design*> designs = {
    {"vertical", &vantrelle::verticalDesign},
    {"dipole", &vantrelle::dipoleDesign},
    {"beam", &vantrelle::beamDesign},
};

const std::map<std::string_view, vantrelle::Failure> kinds = {
    {"not-a-number", vantrelle::Failure::NotANumber},
    {"out-of-range", vantrelle::Failure::OutOfRange},
    {"bad-spacing", vantrelle::Failure::BadSpacing},
};

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> all;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        all.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return all;
}

bool isKey(const Json& object, std::size_t i, std::string_view name)
{
    return object.keys.size() > i && object.keys[i] == name;
}

// One JSON line against the designs' own Calculate command.
void checkJsonLine(const Case& c, const Run& r, std::string_view line)
{
    const std::optional<Json> object = JsonReader(line).document();
    if (!object || object->kind != Json::Kind::Object)
        fail(c, "a line of --json is no JSON object: '" + printable(line) + "'", r);
    const Json* design = object->member("design");
    const Json* frequency = object->member("frequency");
    const Json* spacing = object->member("spacing");
    if (!isKey(*object, 0, "design") || !isKey(*object, 1, "frequency") ||
        !isKey(*object, 2, "spacing") || object->keys.size() != 4 ||
        design->kind != Json::Kind::String || !designs.contains(design->text) ||
        frequency->kind != Json::Kind::String)
        fail(c, "JSON object of the wrong shape", r);
    const vantrelle::Design& d = *designs.at(design->text);
    if ((spacing->kind == Json::Kind::String) != d.takesSpacing ||
        (spacing->kind != Json::Kind::String && spacing->kind != Json::Kind::Null))
        fail(c, "JSON spacing of the wrong kind", r);
    const vantrelle::Outcome outcome = vantrelle::calculate(d, frequency->text, spacing->text);

    if (const Json* error = object->member("error")) {
        const Json* kind = error->kind == Json::Kind::Object ? error->member("kind") : nullptr;
        const Json* message = kind ? error->member("message") : nullptr;
        if (!message || error->keys.size() != 2 || kind->kind != Json::Kind::String ||
            message->kind != Json::Kind::String || !kinds.contains(kind->text))
            fail(c, "JSON error of the wrong shape", r);
        // A text with bytes that are no UTF-8 comes back with U+FFFD in
        // their place, which is no number either.
        if (outcome.failure != kinds.at(kind->text) &&
            !(kind->text == "not-a-number" && outcome.failure &&
              frequency->text.find("\xef\xbf\xbd") != std::string::npos))
            fail(c, "JSON error kind differs from the Calculate command's", r);
        if (r.err.find("vantrelle: " + message->text + '\n') == std::string::npos)
            fail(c, "JSON error message not on stderr", r);
        return;
    }
    const Json* lengths = object->member("lengths");
    if (!lengths || !isKey(*object, 3, "lengths") || lengths->kind != Json::Kind::Array)
        fail(c, "JSON object with neither lengths nor error", r);
    if (!outcome.succeeded() || outcome.lengths.size() != lengths->items.size())
        fail(c, "JSON lengths where the Calculate command has none, or other ones", r);
    for (std::size_t i = 0; i < outcome.lengths.size(); ++i) {
        const Json& got = lengths->items[i];
        const vantrelle::Length& want = outcome.lengths[i];
        const auto number = [&](std::size_t at, std::string_view name) {
            if (!isKey(got, at, name) || got.values[at].kind != Json::Kind::Number)
                fail(c, "JSON length of the wrong shape", r);
            return got.values[at].number;
        };
        if (got.kind != Json::Kind::Object || got.keys.size() != 4 || !isKey(got, 0, "name") ||
            got.values[0].text != vantrelle::words(want.result).csvName ||
            number(1, "feet") != want.feet || number(2, "inches") != want.inches ||
            number(3, "centimetres") !=
                static_cast<long long>(std::floor(want.feetExact * 30.48)))
            fail(c, "JSON length differs from the Calculate command's", r);
    }
}

void check(const Case& c)
{
    const Run plain = run(c.arguments, c.input);
    if (plain.status < 0 || plain.status > 2)
        fail(c, "status other than 0, 1 and 2", plain);
    const std::vector<std::string_view> errorLines = lines(plain.err);
    if (!plain.err.empty() && plain.err.back() != '\n')
        fail(c, "stderr does not end with a line end", plain);
    if (plain.status == 2) {
        if (!plain.out.empty() || errorLines.size() != 4 ||
            plain.err.find("\nusage: vantrelle ") == std::string::npos)
            fail(c, "a usage error is not one line and the usage, alone", plain);
    } else {
        for (const std::string_view line : errorLines)
            if (!line.starts_with("vantrelle: "))
                fail(c, "a line on stderr without the program's name", plain);
    }
    for (const std::string_view line : errorLines)
        if (!printableLine(line))
            fail(c, "a control character or stray byte on stderr", plain);

    std::vector<std::string_view> withJson = {"--json"};
    withJson.insert(withJson.end(), c.arguments.begin(), c.arguments.end());
    const Run json = run(withJson, c.input);
    // The help, the version and usage errors (--csv as well) print no JSON.
    if (json.status == 2 || plain.status == 2 || !json.out.starts_with('{'))
        return;
    if (json.err != plain.err || json.status != plain.status)
        fail(c, "--json changes stderr or the status", json);
    if ((plain.status == 0) != plain.err.empty())
        fail(c, "status 0 with lines on stderr, or 1 without", plain);
    if (json.out.back() != '\n')
        fail(c, "the last JSON line has no end", json);
    for (const std::string_view line : lines(json.out))
        checkJsonLine(c, json, line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(split(data, size));
    return 0;
}
