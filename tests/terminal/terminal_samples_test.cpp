// The terminal's lengths for the designs' sample frequencies, the very rows
// the window's captions are checked against: the text output repeats the
// window's captions, and the CSV rows carry their feet and inches; with
// --metric both give the whole centimetres of the sample's length, the text
// as metres.

#include "tests/designs/samples.h"
#include "terminal/terminal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::terminal {
namespace {

using namespace samples;

// What one run leaves behind: the exit status and both streams as whole strings, so a test can
// compare every character and also see that nothing went to the error stream.
struct Output {
    int status;
    std::string out;
    std::string err;
};

// Calls run directly with string streams in place of the console. The arguments start with the
// design or an option, with no program name in front, and the input is empty, so a read from it
// meets its end at once.
Output runTerminal(const std::vector<std::string_view>& arguments)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = run(arguments, in, out, err);
    return {status, out.str(), err.str()};
}

// A length as the window shows it, " 67 FT.  3 IN.", as a CSV row's end: "67,3".
std::string feetInches(const std::string& caption)
{
    // The check below does not stop the test, so an unread caption goes on as "-1,-1" and fails
    // the comparison of the CSV too.
    long long feet = -1;
    // A blank in the pattern matches any number of blanks, so both the one before 67 and the two
    // before 3 are taken.
    long long inches = -1;
    EXPECT_EQ(std::sscanf(caption.c_str(), " %lld FT. %lld IN.", &feet, &inches), 2) << caption;
    return std::to_string(feet) + ',' + std::to_string(inches);
}

// The whole centimetres of a length in feet, as metres: "0.05 m", "39.89 m".
std::string metres(double feet)
{
    // A foot is 30.48 cm and the rest is cut off, not rounded: 3.28 feet are 99.97 cm and give 99,
    // shown as "0.99 m".
    const auto centimetres = static_cast<long long>(std::floor(feet * 30.48));
    char text[32];
    // The two-digit padding keeps 5 cm as "0.05 m" instead of "0.5 m". Lengths must not be
    // negative, as the remainder would then carry a sign of its own.
    std::snprintf(text, sizeof text, "%lld.%02lld m", centimetres / 100, centimetres % 100);
    return text;
}

// One row of a length: the window's caption beside it, its name in CSV, the
// caption of the sample and the sample's length in feet.
struct Length {
    std::string_view beside;
    std::string_view csvName;
    // A reference, not a copy: the string it is bound to must outlive the Length.
    const std::string& caption;
    double feet;
};

// Builds all four expected outputs from one list of lengths, then runs the terminal once for each
// format. The lengths must come in the order the terminal prints them, and the operands must end
// with the frequency.
void expectEachFormat(std::string_view design, const std::vector<std::string_view>& operands,
                std::string_view heading, std::string_view spacing,
                const std::vector<Length>& lengths)
{
    std::vector<std::string_view> arguments = {design};
    arguments.insert(arguments.end(), operands.begin(), operands.end());
    const std::string_view text = operands.back();

    // The beam's heading says which spacing it used.
    const std::string_view spacingWords = spacing == "C"   ? " - Close Spacing"
                                          : spacing == "W" ? " - Wide Spacing"
                                                           : "";
    std::string expectedText = std::string(heading) + " Antenna Design - Freq: " +
                               std::string(text) + " MHZ" + std::string(spacingWords) + '\n';
    // Copied before any length is added, since both text formats share the heading.
    std::string expectedMetricText = expectedText;
    std::string expectedCsv = "design,frequency,spacing,length,feet,inches\r\n";
    std::string expectedMetricCsv = "design,frequency,spacing,length,centimetres\r\n";
    for (const Length& length : lengths) {
        // The caption brings its own leading blank; the metric text has none, so the next line
        // adds it.
        expectedText += std::string(length.beside) + length.caption + '\n';
        expectedMetricText += std::string(length.beside) + ' ' + metres(length.feet) + '\n';
        // A design without spacings keeps the empty field, as in "dipole,7.1,,leg,", so the
        // columns stay aligned with the header.
        const std::string record = std::string(design) + ',' + std::string(text) + ',' +
                                   std::string(spacing) + ',' + std::string(length.csvName) +
                                   ',';
        expectedCsv += record + feetInches(length.caption) + "\r\n";
        expectedMetricCsv +=
            record + std::to_string(static_cast<long long>(std::floor(length.feet * 30.48))) +
            "\r\n";
    }
    // The text output closes with an empty line, the CSV does not.
    expectedText += '\n';
    expectedMetricText += '\n';

    const Output plain = runTerminal(arguments);
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, expectedText);
    EXPECT_EQ(plain.err, "");

    // Options go in front of the design, so after the next insertion the arguments begin "--metric
    // --csv".
    arguments.insert(arguments.begin(), "--csv");
    const Output csv = runTerminal(arguments);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, expectedCsv);
    EXPECT_EQ(csv.err, "");

    arguments.insert(arguments.begin(), "--metric");
    const Output metricCsv = runTerminal(arguments);
    EXPECT_EQ(metricCsv.status, 0);
    EXPECT_EQ(metricCsv.out, expectedMetricCsv);
    EXPECT_EQ(metricCsv.err, "");

    arguments.erase(arguments.begin() + 1); // the --csv
    const Output metricText = runTerminal(arguments);
    EXPECT_EQ(metricText.status, 0);
    EXPECT_EQ(metricText.out, expectedMetricText);
    EXPECT_EQ(metricText.err, "");
}

class TerminalDipoleTest : public ::testing::TestWithParam<DipoleRow> {};

TEST_P(TerminalDipoleTest, PrintsTheWindowsCaptionsAndTheirNumbers)
{
    const DipoleRow& row = GetParam();
    expectEachFormat("dipole", {row.text}, "Dipole", "",
               {{"Length Of Each Leg Is:", "leg", row.legCaption, row.leg}});
}

INSTANTIATE_TEST_SUITE_P(Frequencies, TerminalDipoleTest, ::testing::ValuesIn(dipoleSamples),
                         [](const auto& info) { return rowName(info.param.text); });

class TerminalVerticalTest : public ::testing::TestWithParam<VerticalRow> {};

TEST_P(TerminalVerticalTest, PrintsTheWindowsCaptionsAndTheirNumbers)
{
    const VerticalRow& row = GetParam();
    expectEachFormat("vertical", {row.text}, "Vertical", "",
               {{"Radiator Length:", "radiator", row.radiatorCaption, row.radiator},
                {"Radial Length:", "radial", row.radialCaption, row.radial}});
}

INSTANTIATE_TEST_SUITE_P(Frequencies, TerminalVerticalTest, ::testing::ValuesIn(verticalSamples),
                         [](const auto& info) { return rowName(info.param.text); });

class TerminalBeamTest : public ::testing::TestWithParam<BeamRow> {};

TEST_P(TerminalBeamTest, PrintsTheWindowsCaptionsAndTheirNumbersForEachLetter)
{
    const BeamRow& row = GetParam();
    // The letter as typed beside the one the CSV must show.
    struct Letter {
        std::string_view text;
        std::string_view csv;
        const Spacings& spacings;
    };
    // Small letters must give the same output as capitals, down to the capital in the CSV's
    // spacing field.
    for (const Letter& letter : {Letter{"C", "C", row.close}, Letter{"c", "C", row.close},
                                 Letter{"W", "W", row.wide}, Letter{"w", "W", row.wide}}) {
        SCOPED_TRACE("spacing " + std::string(letter.text));
        const Spacings& s = letter.spacings;
        // Only the first two lengths depend on the spacing; the three element lengths are the same
        // for close and wide.
        expectEachFormat("beam", {letter.text, row.text}, "Beam", letter.csv,
                   {{"Reflector - Driven:", "reflector-to-driven", s.reflectorDrivenCaption,
                     s.reflectorDriven},
                    {"Driven - Director:", "driven-to-director", s.drivenDirectorCaption,
                     s.drivenDirector},
                    {"Reflector Length:", "reflector", row.reflectorCaption, row.reflector},
                    {"Driven Length:", "driven", row.drivenCaption, row.driven},
                    {"Director Length:", "director", row.directorCaption, row.director}});
    }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, TerminalBeamTest, ::testing::ValuesIn(beamSamples),
                         [](const auto& info) { return rowName(info.param.text); });

} // namespace
} // namespace vantrelle::terminal
