// Fuzzes the three Calculate commands with arbitrary frequency and spacing
// texts, against the recording stand-in for the window.
//
// Input layout (every part may be missing; what is missing counts as zero or
// empty):
//
//   byte 0        design: byte % 3, 0 Vertical, 1 Dipole, 2 Beam
//   bytes 1-2     length of the frequency text, big-endian; cut to what is left
//   next bytes    the frequency text, as it is: any byte, NUL and invalid
//                 UTF-8 included
//   the rest      the spacing text; only the Beam reads it
//
// So "\x01\x00\x03" "3.5" is the Dipole at 3.5 MHz, and "\x02\x00\x04"
// "14.2" "W" the Beam at 14.2 MHz, wide. The seeds in corpus/ are written so.
//
// Each run must end in exactly one of four outcomes, with exactly these
// writes to the window and nothing else:
//
//   entry error    the message box, then the design's frequency field emptied
//   range error    a beep, then the range message as the design's status
//   spacing error  (Beam only) a beep, then the spacing message as its status
//   success        the heading as the status, then every result,
//                  each caption " <feet> FT.  <inches> IN." (one blank after
//                  "FT." on the Vertical's radial line), inches 0 to 11
//
// The outcome is foretold without the code under test: the frequency text is
// matched against the documented syntax by a scanner of this file's own and
// read with strtod in the C locale; the lengths come from that value, and
// feet and inches by truncation, printed with snprintf. The outcome that
// the window was given must say the same. Any difference aborts.

#include "tests/commands/recording_controls.h"

#include "window/calculatecommand.h"
#include "designs/frequency.h"

#include <algorithm>
#include "printable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using vantrelle::fakes::RecordingControls;

namespace {

std::string printable(std::string_view text) { return vantrelle::fuzz::printable(text, 200); }

struct Case {
    int design = 0;
    std::string_view frequency;
    std::string_view spacing;
};

[[noreturn]] void fail(const Case& c, const std::string& what, const RecordingControls& window)
{
    std::fprintf(stderr, "calculate_fuzzer: %s\n  design %d, frequency '%s', spacing '%s'\n",
                 what.c_str(), c.design, printable(c.frequency).c_str(),
                 printable(c.spacing).c_str());
    for (const std::string& line : window.writes())
        std::fprintf(stderr, "  wrote: %s\n", printable(line).c_str());
    std::abort();
}

// What each design is, written out again here rather than taken from the code.
struct Expected {
    const char* name;
    const char* rangeMessage;
};

const Expected designs[3] = {
    {"Vertical", "Only Enter 1.8 to 450 MHZ. Click Vertical Again"},
    {"Dipole", "Only Enter 1.8 to 450 MHZ. Click Dipole Again"},
    {"Beam", "Only Enter 1.8 to 450 MHZ. Click Beam Again"},
};

const vantrelle::Design* const underTest[3] = {&vantrelle::verticalDesign,
                                               &vantrelle::dipoleDesign,
                                               &vantrelle::beamDesign};

constexpr std::string_view entryMessage = "Please Only Enter Numbers. Select Antenna Design Again.";
constexpr std::string_view entryTitle = "Entry Error";
constexpr std::string_view spacingMessage = "Please Enter Only C,c or W,w Click Beam Again";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The documented syntax of a frequency text: blanks, an optional sign, digits
// with at most one point (at least one digit in all), an optional exponent,
// blanks.
bool wellFormed(std::string_view text)
{
    text = trimmed(text);
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// Feet and inches by truncation (the lengths are positive), printed with
// snprintf: another way to the same caption.
std::string caption(double length, bool radialJoiner)
{
    const long long feet = static_cast<long long>(length);
    const long long inches = static_cast<long long>((length - static_cast<double>(feet)) * 12.0);
    char text[64];
    std::snprintf(text, sizeof text, " %lld FT.%s %lld IN.", feet, radialJoiner ? "" : " ", inches);
    return text;
}

// " <digits> FT." + blanks + "<digits> IN." with no leading zeros, inches
// 0 to 11.
bool captionShapeOk(std::string_view text, std::size_t blanksAfterFeet)
{
    std::size_t i = 0;
    const auto number = [&](long long& value) {
        const std::size_t start = i;
        value = 0;
        while (i < text.size() && isDigit(text[i]) && i - start < 6)
            value = value * 10 + (text[i++] - '0');
        const std::size_t n = i - start;
        return n > 0 && !(n > 1 && text[start] == '0') && !(i < text.size() && isDigit(text[i]));
    };
    const auto literal = [&](std::string_view s) {
        if (text.substr(i, s.size()) != s)
            return false;
        i += s.size();
        return true;
    };
    long long feet = 0;
    long long inches = 0;
    if (!literal(" ") || !number(feet) || !literal(" FT.") ||
        !literal(std::string(blanksAfterFeet, ' ')) || !number(inches) || !literal(" IN."))
        return false;
    return i == text.size() && inches >= 0 && inches <= 11 &&
           text.find("nan") == std::string_view::npos &&
           text.find("inf") == std::string_view::npos && text.find('-') == std::string_view::npos;
}

struct Result {
    vantrelle::Result result;
    double length;
    bool radialJoiner = false;
};

std::vector<Result> expectedResults(int design, double f, std::string_view spacing)
{
    using R = vantrelle::Result;
    switch (design) {
    case 0: {
        const double radiator = 246.0 * 0.95 / f;
        return {{R::Radiator, radiator}, {R::Radial, radiator * 0.8, true}};
    }
    case 1:
        return {{R::Leg, ((496.0 * 0.95) / f) / 2.0}};
    default: {
        const bool close = spacing == "C" || spacing == "c";
        const double k1 = close ? 0.16 : 0.23;
        const double k2 = close ? 0.16 : 0.19;
        return {{R::ReflectorToDriven, (934.8 / f) * k1}, {R::DrivenToDirector, (934.8 / f) * k2},
                {R::Reflector, 500.0 / f},             {R::Driven, 475.0 / f},
                {R::Director, 455.0 / f}};
    }
    }
}

Case split(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Case c;
    if (size > 0)
        c.design = data[0] % 3;
    std::size_t length = 0;
    if (size > 1)
        length = std::size_t{data[1]} << 8;
    if (size > 2)
        length |= data[2];
    const std::string_view rest = size > 3 ? bytes.substr(3) : std::string_view{};
    c.frequency = rest.substr(0, length);
    c.spacing = rest.substr(c.frequency.size());
    return c;
}

enum class Outcome { EntryError, RangeError, SpacingError, Success };

void check(const Case& c)
{
    const Expected& design = designs[c.design];
    const vantrelle::Design& own = *underTest[c.design];
    RecordingControls window;
    window.typeFrequency(own, c.frequency);
    window.typeSpacing(c.spacing);

    const vantrelle::Outcome shown = vantrelle::pressCalculate(own, window);

    // readFrequency and the scanner agree on what is a number at all.
    const bool number = wellFormed(c.frequency);
    const vantrelle::FrequencyText read = vantrelle::readFrequency(c.frequency);
    if (number != (read.kind != vantrelle::FrequencyText::Kind::NotANumber))
        fail(c, number ? "well-formed text not read as a number" : "malformed text read as a number",
             window);

    Outcome outcome = Outcome::EntryError;
    double f = 0.0;
    if (number) {
        // The scanner's grammar is a subset of strtod's: it must read it all.
        const std::string text(trimmed(c.frequency));
        char* end = nullptr;
        f = std::strtod(text.c_str(), &end);
        if (end != text.c_str() + text.size())
            fail(c, "strtod does not read the whole well-formed text", window);
        const bool inRange = f >= 1.8 && f <= 450.0; // false for NaN and infinities
        if (inRange && (read.kind != vantrelle::FrequencyText::Kind::Number || read.value != f))
            fail(c, "readFrequency and strtod read different values", window);
        const bool spacingOk = c.design != 2 || c.spacing == "C" || c.spacing == "c" ||
                               c.spacing == "W" || c.spacing == "w";
        outcome = !inRange ? Outcome::RangeError
                  : !spacingOk ? Outcome::SpacingError
                               : Outcome::Success;
    }

    std::vector<std::string> expected;
    std::vector<Result> results;
    std::string heading;
    switch (outcome) {
    case Outcome::EntryError:
        expected = {RecordingControls::messageLine(entryMessage, entryTitle),
                    RecordingControls::emptyFrequencyFieldLine(own)};
        break;
    case Outcome::RangeError:
        expected = {RecordingControls::beepLine(),
                    RecordingControls::setStatusLine(own, design.rangeMessage)};
        break;
    case Outcome::SpacingError:
        expected = {RecordingControls::beepLine(),
                    RecordingControls::setStatusLine(vantrelle::beamDesign, spacingMessage)};
        break;
    case Outcome::Success:
        heading = std::string(design.name) + " Antenna Design - Freq: ";
        heading += c.frequency;
        heading += " MHZ";
        expected = {RecordingControls::setStatusLine(own, heading)};
        results = expectedResults(c.design, f, c.spacing);
        for (const Result& r : results)
            expected.push_back(
                RecordingControls::setResultLine(r.result, caption(r.length, r.radialJoiner)));
        break;
    }
    static const char* const outcomeNames[] = {"the entry error", "the range error",
                                               "the spacing error", "the success captions"};
    if (window.writes() != expected)
        fail(c, std::string("expected ") + outcomeNames[static_cast<int>(outcome)] +
                    " and nothing else",
             window);

    // The outcome the window was given says the same: which failure, or every
    // length as the formula gave it, with its whole feet and inches.
    using vantrelle::Failure;
    static const std::optional<Failure> failures[] = {Failure::NotANumber, Failure::OutOfRange,
                                                      Failure::BadSpacing, std::nullopt};
    if (shown.failure != failures[static_cast<int>(outcome)])
        fail(c, "the outcome names another failure", window);
    if (shown.lengths.size() != results.size())
        fail(c, "the outcome has another number of lengths", window);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const vantrelle::Length& length = shown.lengths[i];
        const long long feet = static_cast<long long>(results[i].length);
        const long long inches =
            static_cast<long long>((results[i].length - static_cast<double>(feet)) * 12.0);
        if (length.feetExact != results[i].length || length.feet != feet || length.inches != inches)
            fail(c, "the outcome's length differs", window);
    }

    // The same seen from what the window now shows.
    if (outcome == Outcome::Success) {
        if (window.status(own) != heading)
            fail(c, "heading not as typed", window);
        for (const Result& r : results)
            if (!captionShapeOk(window.result(r.result), r.radialJoiner ? 1 : 2))
                fail(c, "result caption of the wrong shape", window);
    }
    const std::string_view fieldAfter =
        outcome == Outcome::EntryError ? std::string_view{} : c.frequency;
    if (window.frequencyField(own) != fieldAfter)
        fail(c, "frequency field holds the wrong text", window);
    if (window.spacingField() != c.spacing)
        fail(c, "spacing field changed", window);

    // Only the Beam looks at the spacing field, and only for a frequency in range.
    const bool spacingRead =
        std::find(window.operations().begin(), window.operations().end(),
                  RecordingControls::spacingTextLine()) != window.operations().end();
    const bool mayRead = c.design == 2 &&
                         (outcome == Outcome::SpacingError || outcome == Outcome::Success);
    if (spacingRead != mayRead)
        fail(c, spacingRead ? "spacing field read where it has no say" : "spacing field not read",
             window);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check(split(data, size));
    return 0;
}
