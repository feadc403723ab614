// Every frequency from 1.80 to 450.00 MHz in steps of 0.01, through each
// Calculate command, against a plain recomputation written here on its own:
// its own text-to-number conversion, its own rounding down and its own
// number formatting, with the formulas in the order the lengths are defined.
// The outcome is compared as lines: the heading, then for each length what
// it is, its feet as the formula gave them, its whole feet and inches and its
// caption.

#include "designs/calculate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {
namespace {

// The frequency text of a whole number of hundredths: 180 gives "1.80".
std::string hundredthsText(int hundredths)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

// The program never sets a locale, so strtod reads '.' as the decimal point.
double frequencyOf(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A whole number of feet or inches, rounded down; every value here is positive.
long long wholePart(double value) { return static_cast<long long>(value); }

std::string lengthCaption(double length, const char* joiner)
{
    const long long feet = wholePart(length);
    const long long inches = wholePart((length - static_cast<double>(feet)) * 12.0);
    char text[64];
    std::snprintf(text, sizeof text, " %lld%s %lld IN.", feet, joiner, inches);
    return text;
}

std::string lengthLine(Result result, double feetExact, long long feet, long long inches,
                       const std::string& caption)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s %.17g ft: %lld ft %lld in '%s'",
                  std::string(words(result).csvName).c_str(), feetExact, feet, inches,
                  caption.c_str());
    return line;
}

struct Expected {
    Result result;
    const char* joiner;
};

struct Variant {
    std::string name;
    const Design* design;
    const char* headingName;
    const char* letter; // the spacing text
    std::vector<Expected> results;
    std::vector<double> (*lengths)(double f); // one per result, in the same order
};

std::vector<double> dipoleLengths(double f) { return {((496.0 * 0.95) / f) / 2.0}; }

std::vector<double> verticalLengths(double f)
{
    const double radiator = 246.0 * 0.95 / f;
    return {radiator, radiator * 0.8};
}

std::vector<double> beamLengths(double f, double k1, double k2)
{
    return {(934.8 / f) * k1, (934.8 / f) * k2, 500.0 / f, 475.0 / f, 455.0 / f};
}

std::vector<double> closeBeamLengths(double f) { return beamLengths(f, 0.16, 0.16); }
std::vector<double> wideBeamLengths(double f) { return beamLengths(f, 0.23, 0.19); }

const std::vector<Expected> beamResults = {
    {Result::ReflectorToDriven, " FT. "}, {Result::DrivenToDirector, " FT. "},
    {Result::Reflector, " FT. "},         {Result::Driven, " FT. "},
    {Result::Director, " FT. "},
};

const Variant variants[] = {
    {"Dipole", &dipoleDesign, "Dipole", "", {{Result::Leg, " FT. "}}, dipoleLengths},
    {"Vertical", &verticalDesign, "Vertical", "",
     {{Result::Radiator, " FT. "}, {Result::Radial, " FT."}}, verticalLengths},
    {"BeamClose", &beamDesign, "Beam", "C", beamResults, closeBeamLengths},
    {"BeamWide", &beamDesign, "Beam", "W", beamResults, wideBeamLengths},
};

class DifferentialTest : public ::testing::TestWithParam<Variant> {};

TEST_P(DifferentialTest, EveryHundredthAgreesWithTheRecomputation)
{
    const Variant& v = GetParam();
    int mismatches = 0;
    for (int hundredths = 180; hundredths <= 45000; ++hundredths) {
        const std::string text = hundredthsText(hundredths);
        const double f = frequencyOf(text);
        const std::vector<double> lengths = v.lengths(f);

        std::vector<std::string> expected = {std::string(v.headingName) +
                                             " Antenna Design - Freq: " + text + " MHZ"};
        for (std::size_t i = 0; i < v.results.size(); ++i) {
            const long long feet = wholePart(lengths[i]);
            const long long inches = wholePart((lengths[i] - static_cast<double>(feet)) * 12.0);
            expected.push_back(lengthLine(v.results[i].result, lengths[i], feet, inches,
                                          lengthCaption(lengths[i], v.results[i].joiner)));
        }

        const Outcome outcome = calculate(*v.design, text, v.letter);
        std::vector<std::string> got = {outcome.failure
                                            ? std::string("failure")
                                            : designHeading(v.design->name, outcome.frequencyText)};
        for (const Length& length : outcome.lengths)
            got.push_back(lengthLine(length.result, length.feetExact, length.feet, length.inches,
                                     feetAndInches(length)));
        const auto designLengths = v.design->lengths(f, v.letter);

        if (got != expected || designLengths != lengths) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "frequency " << text << ": came to\n  "
                              << ::testing::PrintToString(got) << "\nexpected\n  "
                              << ::testing::PrintToString(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Designs, DifferentialTest, ::testing::ValuesIn(variants),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vantrelle
