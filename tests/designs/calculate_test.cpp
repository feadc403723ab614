// The three Calculate commands, run against a recording stand-in for the
// window: what each one writes, in which order, and the exact captions.

#include "calculatecommand.h"
#include "recording_controls.h"
#include "samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {
namespace {

using fakes::RecordingControls;
using namespace samples;
using Lines = std::vector<std::string>;

std::string caption(Label label, std::string_view text)
{
    return RecordingControls::setCaptionLine(label, text);
}

const std::string beepLine = RecordingControls::beepLine();
const std::string entryErrorLine = RecordingControls::messageLine(
    "Please Only Enter Numbers. Select Antenna Design Again.", "Entry Error");

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One design as the window sees it, with one good frequency and what it writes.
struct DesignCase {
    std::string name;
    const Design* design;
    TextBox field;
    Label status;
    std::string rangeMessage;
    std::vector<Label> results; // in the order written
    std::string goodText;
    Lines successWrites;
};

const DesignCase dipole{
    "Dipole", &dipoleDesign, TextBox::Text2, Label::Label9,
    "Only Enter 1.8 to 450 MHZ. Click Dipole Again",
    {Label::Label11},
    "3.5",
    {
        "setCaption Label9 'Dipole Antenna Design - Freq: 3.5 MHZ'",
        "setCaption Label11 ' 67 FT.  3 IN.'",
    },
};

const DesignCase vertical{
    "Vertical", &verticalDesign, TextBox::Text1, Label::Label7,
    "Only Enter 1.8 to 450 MHZ. Click Vertical Again",
    {Label::Label4, Label::Label6},
    "7.15",
    {
        "setCaption Label7 'Vertical Antenna Design - Freq: 7.15 MHZ'",
        "setCaption Label4 ' 32 FT.  8 IN.'",
        "setCaption Label6 ' 26 FT. 1 IN.'",
    },
};

// With W in Text4, so that the two spacings differ.
const DesignCase beam{
    "Beam", &beamDesign, TextBox::Text3, Label::Label13,
    "Only Enter 1.8 to 450 MHZ. Click Beam Again",
    {Label::Label24, Label::Label22, Label::Label15, Label::Label17, Label::Label19},
    "14.2",
    {
        "setCaption Label13 'Beam Antenna Design - Freq: 14.2 MHZ'",
        "setCaption Label24 ' 15 FT.  1 IN.'",
        "setCaption Label22 ' 12 FT.  6 IN.'",
        "setCaption Label15 ' 35 FT.  2 IN.'",
        "setCaption Label17 ' 33 FT.  5 IN.'",
        "setCaption Label19 ' 32 FT.  0 IN.'",
    },
};

const DesignCase* const allDesigns[] = {&dipole, &vertical, &beam};

// Types the frequency into the design's field and presses its Calculate
// button with a fresh log. Text4 holds W unless told; only the Beam reads it.
void press(RecordingControls& controls, const DesignCase& d, std::string_view text,
           std::string_view letter = "W")
{
    controls.type(d.field, text);
    controls.type(TextBox::Text4, letter);
    controls.clearLog();
    pressCalculate(*d.design, controls);
}

// A sample frequency: the design's lengths as doubles, and exactly the heading
// and the result captions, in the design's order.
void expectSample(const DesignCase& d, const std::string& text, std::string_view letter,
                  const std::vector<double>& lengths, const Lines& resultCaptions)
{
    ASSERT_EQ(resultCaptions.size(), d.results.size());
    RecordingControls controls;
    press(controls, d, text, letter);
    Lines expected = {caption(d.status, d.name + " Antenna Design - Freq: " + text + " MHZ")};
    for (std::size_t i = 0; i < d.results.size(); ++i)
        expected.push_back(caption(d.results[i], resultCaptions[i]));
    EXPECT_EQ(controls.writes(), expected);
    EXPECT_EQ(d.design->lengths(number(text), letter), lengths);
}

// --- The frame, for each design ---------------------------------------------

class FrameTest : public ::testing::TestWithParam<const DesignCase*> {
protected:
    const DesignCase& d = *GetParam();
    RecordingControls controls;

    // A first, successful press; returns the result captions it left.
    Lines earlierSuccess()
    {
        press(controls, d, d.goodText);
        Lines shown;
        for (const Label label : d.results)
            shown.push_back(controls.caption(label));
        return shown;
    }

    void expectResultsStill(const Lines& shown)
    {
        for (std::size_t i = 0; i < d.results.size(); ++i)
            EXPECT_EQ(controls.caption(d.results[i]), shown[i]) << name(d.results[i]);
    }
};

TEST_P(FrameTest, SuccessWritesHeadingThenItsResultsInOrderAndNothingElse)
{
    press(controls, d, d.goodText);
    EXPECT_EQ(controls.writes(), d.successWrites);
    EXPECT_EQ(controls.fieldText(d.field), d.goodText);
}

TEST_P(FrameTest, RangeErrorBeepsThenWritesOnlyTheRangeMessage)
{
    const Lines shown = earlierSuccess();
    press(controls, d, "500");
    EXPECT_EQ(controls.writes(), (Lines{beepLine, caption(d.status, d.rangeMessage)}));
    EXPECT_EQ(controls.fieldText(d.field), "500");
    expectResultsStill(shown);
}

TEST_P(FrameTest, EntryErrorShowsTheBoxThenEmptiesOnlyItsOwnField)
{
    const Lines shown = earlierSuccess();
    const std::string heading = controls.caption(d.status);
    press(controls, d, "abc");
    EXPECT_EQ(controls.writes(),
              (Lines{entryErrorLine, RecordingControls::setTextLine(d.field, "")}));
    EXPECT_EQ(controls.fieldText(d.field), "");
    EXPECT_EQ(controls.caption(d.status), heading);
    expectResultsStill(shown);
}

INSTANTIATE_TEST_SUITE_P(Designs, FrameTest, ::testing::ValuesIn(allDesigns),
                         [](const auto& info) { return info.param->name; });

// --- What the frequency text comes to, for each design ----------------------

enum class Outcome { Success, Range, Entry };

struct OutcomeRow {
    std::string name;
    std::string text;
    Outcome outcome;
    std::string sameAs; // on success: a plain text that gives the same lengths
};

class FrequencyTextTest : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(FrequencyTextTest, GivesItsOutcomeInEveryDesign)
{
    const OutcomeRow& row = GetParam();
    for (const DesignCase* d : allDesigns) {
        SCOPED_TRACE(d->name);
        RecordingControls controls;
        press(controls, *d, row.text);
        switch (row.outcome) {
        case Outcome::Success: {
            RecordingControls plain;
            press(plain, *d, row.sameAs);
            Lines expected = plain.writes();
            ASSERT_FALSE(expected.empty());
            expected.front() = caption(
                d->status, d->name + " Antenna Design - Freq: " + row.text + " MHZ");
            EXPECT_EQ(controls.writes(), expected);
            break;
        }
        case Outcome::Range:
            EXPECT_EQ(controls.writes(), (Lines{beepLine, caption(d->status, d->rangeMessage)}));
            EXPECT_EQ(controls.fieldText(d->field), row.text);
            break;
        case Outcome::Entry:
            EXPECT_EQ(controls.writes(),
                      (Lines{entryErrorLine, RecordingControls::setTextLine(d->field, "")}));
            break;
        }
    }
}

const OutcomeRow frequencyTexts[] = {
    // The limits belong to the range.
    {"lowest", "1.8", Outcome::Success, "1.8"},
    {"highest", "450", Outcome::Success, "450"},
    {"below_lowest", "1.79", Outcome::Range, ""},
    {"just_below_lowest", "1.7999999999999999", Outcome::Range, ""},
    {"just_above_highest_rounds_to_it", "450.000000000000001", Outcome::Success, "450"},
    {"above_highest_by_hundredth", "450.01", Outcome::Range, ""},
    {"above_highest_by_tenth", "450.1", Outcome::Range, ""},
    {"zero", "0", Outcome::Range, ""},
    {"negative", "-5", Outcome::Range, ""},
    {"minus_zero", "-0", Outcome::Range, ""},
    {"leading_point", ".5", Outcome::Range, ""},
    {"trailing_point", "14.", Outcome::Success, "14"},
    // Numbers too large or too small for a double are far out of range.
    {"beyond_double", "1e999", Outcome::Range, ""},
    {"negative_beyond_double", "-1e999", Outcome::Range, ""},
    {"below_smallest_double", "1e-999", Outcome::Range, ""},
    // Other spellings of a number.
    {"exponent", "3.5e0", Outcome::Success, "3.5"},
    {"negative_exponent", "35e-1", Outcome::Success, "3.5"},
    {"plus_sign", "+3.5", Outcome::Success, "3.5"},
    {"blanks_around", " 3.5 ", Outcome::Success, "3.5"},
    {"tab_before", "\t3.5", Outcome::Success, "3.5"},
    // Not a number.
    {"empty", "", Outcome::Entry, ""},
    {"blanks_only", "  ", Outcome::Entry, ""},
    {"word", "abc", Outcome::Entry, ""},
    {"nan", "nan", Outcome::Entry, ""},
    {"NaN", "NaN", Outcome::Entry, ""},
    {"inf", "inf", Outcome::Entry, ""},
    {"minus_inf", "-inf", Outcome::Entry, ""},
    {"INF", "INF", Outcome::Entry, ""},
    {"infinity", "infinity", Outcome::Entry, ""},
    {"decimal_comma", "3,5", Outcome::Entry, ""},
    {"hexadecimal", "0x10", Outcome::Entry, ""},
    {"two_signs", "+-3", Outcome::Entry, ""},
    {"blank_after_sign", "- 3", Outcome::Entry, ""},
    {"blank_inside", "3 .5", Outcome::Entry, ""},
    {"two_points", "3.5.1", Outcome::Entry, ""},
    {"unit_after_number", "3.5MHz", Outcome::Entry, ""},
    {"line_break_after", "3.5\n", Outcome::Entry, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, FrequencyTextTest, ::testing::ValuesIn(frequencyTexts),
                         [](const auto& info) { return info.param.name; });

// --- The heading repeats the text as typed ----------------------------------

struct HeadingRow {
    std::string name;
    const DesignCase* design;
    std::string typed;
    std::string plain; // the same number, written plainly
    std::string heading;
};

class HeadingTest : public ::testing::TestWithParam<HeadingRow> {};

TEST_P(HeadingTest, RepeatsTheTypedTextWithTheLengthsOfThePlainOne)
{
    const HeadingRow& row = GetParam();
    RecordingControls typed;
    press(typed, *row.design, row.typed);
    RecordingControls plain;
    press(plain, *row.design, row.plain);

    ASSERT_EQ(typed.writes().size(), plain.writes().size());
    EXPECT_EQ(typed.writes().front(), caption(row.design->status, row.heading));
    EXPECT_EQ(Lines(typed.writes().begin() + 1, typed.writes().end()),
              Lines(plain.writes().begin() + 1, plain.writes().end()));
}

const HeadingRow headings[] = {
    {"dipole_trailing_zero", &dipole, "3.50", "3.5", "Dipole Antenna Design - Freq: 3.50 MHZ"},
    {"vertical_trailing_zero", &vertical, "7.150", "7.15",
     "Vertical Antenna Design - Freq: 7.150 MHZ"},
    {"beam_trailing_zero", &beam, "14.20", "14.2", "Beam Antenna Design - Freq: 14.20 MHZ"},
    {"dipole_leading_blank", &dipole, " 3.5", "3.5", "Dipole Antenna Design - Freq:  3.5 MHZ"},
    {"vertical_exponent", &vertical, "7.15e0", "7.15",
     "Vertical Antenna Design - Freq: 7.15e0 MHZ"},
};

INSTANTIATE_TEST_SUITE_P(Typed, HeadingTest, ::testing::ValuesIn(headings),
                         [](const auto& info) { return info.param.name; });

// --- Dipole: sample frequencies ---------------------------------------------

class DipoleSampleTest : public ::testing::TestWithParam<DipoleRow> {};

TEST_P(DipoleSampleTest, LegLengthAndCaptions)
{
    const DipoleRow& row = GetParam();
    expectSample(dipole, row.text, "", {row.leg}, {row.legCaption});
}

INSTANTIATE_TEST_SUITE_P(Frequencies, DipoleSampleTest, ::testing::ValuesIn(dipoleSamples),
                         [](const auto& info) { return rowName(info.param.text); });

// --- Vertical: sample frequencies -------------------------------------------

class VerticalSampleTest : public ::testing::TestWithParam<VerticalRow> {};

TEST_P(VerticalSampleTest, LengthsAndCaptions)
{
    const VerticalRow& row = GetParam();
    expectSample(vertical, row.text, "", {row.radiator, row.radial},
                 {row.radiatorCaption, row.radialCaption});
}

INSTANTIATE_TEST_SUITE_P(Frequencies, VerticalSampleTest, ::testing::ValuesIn(verticalSamples),
                         [](const auto& info) { return rowName(info.param.text); });

// --- Beam: sample frequencies, both spacings --------------------------------

class BeamSampleTest : public ::testing::TestWithParam<BeamRow> {};

TEST_P(BeamSampleTest, LengthsAndCaptionsForEachLetter)
{
    const BeamRow& row = GetParam();
    struct Letter {
        std::string text;
        const Spacings& spacings;
    };
    for (const Letter& letter : {Letter{"C", row.close}, Letter{"c", row.close},
                                 Letter{"W", row.wide}, Letter{"w", row.wide}}) {
        SCOPED_TRACE("Text4 " + letter.text);
        const Spacings& s = letter.spacings;
        expectSample(beam, row.text, letter.text,
                     {s.reflectorDriven, s.drivenDirector, row.reflector, row.driven, row.director},
                     {s.reflectorDrivenCaption, s.drivenDirectorCaption, row.reflectorCaption,
                      row.drivenCaption, row.directorCaption});
    }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, BeamSampleTest, ::testing::ValuesIn(beamSamples),
                         [](const auto& info) { return rowName(info.param.text); });

// --- Beam: the spacing letter -----------------------------------------------

struct LetterRow {
    std::string name;
    std::string letter;
};

class BeamSpacingErrorTest : public ::testing::TestWithParam<LetterRow> {};

TEST_P(BeamSpacingErrorTest, BeepsAndWritesOnlyTheSpacingMessage)
{
    RecordingControls controls;
    press(controls, beam, beam.goodText);
    const RecordingControls earlier = controls;

    controls.type(TextBox::Text4, GetParam().letter);
    controls.clearLog();
    pressCalculate(beamDesign, controls);

    EXPECT_EQ(controls.writes(),
              (Lines{beepLine,
                     "setCaption Label13 'Please Enter Only C,c or W,w Click Beam Again'"}));
    EXPECT_EQ(controls.fieldText(TextBox::Text3), beam.goodText);
    EXPECT_EQ(controls.fieldText(TextBox::Text4), GetParam().letter);
    for (const Label label : beam.results)
        EXPECT_EQ(controls.caption(label), earlier.caption(label)) << name(label);
}

// Only the four one-letter texts pass, compared exactly.
const LetterRow badLetters[] = {
    {"empty", ""},
    {"other_letter", "x"},
    {"blank", " "},
    {"digit", "1"},
    {"close_twice", "CC"},
    {"wide_twice", "ww"},
    {"blank_before", " C"},
    {"blank_after", "w "},
    {"both_letters", "cw"},
    {"close_word", "CLOSE"},
};

INSTANTIATE_TEST_SUITE_P(Letters, BeamSpacingErrorTest, ::testing::ValuesIn(badLetters),
                         [](const auto& info) { return info.param.name; });

struct JudgedFirstRow {
    std::string name;
    std::string frequency;
    std::string letter;
    Lines writes;
};

class BeamFrequencyFirstTest : public ::testing::TestWithParam<JudgedFirstRow> {};

TEST_P(BeamFrequencyFirstTest, FrequencyIsJudgedBeforeTheLetter)
{
    const JudgedFirstRow& row = GetParam();
    RecordingControls controls;
    controls.type(TextBox::Text3, row.frequency);
    controls.type(TextBox::Text4, row.letter);
    pressCalculate(beamDesign, controls);
    EXPECT_EQ(controls.writes(), row.writes);
    for (const std::string& operation : controls.operations())
        EXPECT_NE(operation, RecordingControls::textLine(TextBox::Text4)) << "the letter was read";
}

const Lines beamRangeError = {beepLine,
                              "setCaption Label13 'Only Enter 1.8 to 450 MHZ. Click Beam Again'"};
const Lines beamEntryError = {entryErrorLine, "setText Text3 ''"};

const JudgedFirstRow judgedFirst[] = {
    {"too_high_with_bad_letter", "500", "x", beamRangeError},
    {"too_low_with_empty_letter", "1.79", "", beamRangeError},
    {"word_with_bad_letter", "abc", "x", beamEntryError},
    {"word_with_good_letter", "abc", "C", beamEntryError},
    {"empty_with_empty_letter", "", "", beamEntryError},
};

INSTANTIATE_TEST_SUITE_P(Cases, BeamFrequencyFirstTest, ::testing::ValuesIn(judgedFirst),
                         [](const auto& info) { return info.param.name; });

// --- The shared texts -------------------------------------------------------

struct FeetAndInchesRow {
    std::string name;
    double length;
    std::string joiner;
    std::string text;
};

class FeetAndInchesTest : public ::testing::TestWithParam<FeetAndInchesRow> {};

TEST_P(FeetAndInchesTest, RoundsDownAndSpellsOut)
{
    const FeetAndInchesRow& row = GetParam();
    EXPECT_EQ(feetAndInches(row.length, row.joiner), row.text);
}

const FeetAndInchesRow feetAndInchesRows[] = {
    {"zero", 0.0, " FT. ", " 0 FT.  0 IN."},
    {"just_below_a_foot", 0.999999, " FT. ", " 0 FT.  11 IN."},
    {"one_inch_exactly", 1.0 / 12.0, " FT. ", " 0 FT.  1 IN."},
    {"half_foot", 61.5, " FT. ", " 61 FT.  6 IN."},
    {"half_foot_radial_joiner", 61.5, " FT.", " 61 FT. 6 IN."},
    {"whole_feet", 130.0, " FT. ", " 130 FT.  0 IN."},
    // No rounding to the nearest inch and no carry into the feet.
    {"just_below_whole_feet", std::nextafter(42.0, 0.0), " FT. ", " 41 FT.  11 IN."},
    // Plain digits, never an exponent or grouping.
    {"many_feet", 1234567.25, " FT. ", " 1234567 FT.  3 IN."},
};

INSTANTIATE_TEST_SUITE_P(Lengths, FeetAndInchesTest, ::testing::ValuesIn(feetAndInchesRows),
                         [](const auto& info) { return info.param.name; });

TEST(DesignHeadingTest, PutsTheTextBetweenNameAndUnitUnchanged)
{
    EXPECT_EQ(designHeading("Beam", "14.20"), "Beam Antenna Design - Freq: 14.20 MHZ");
    EXPECT_EQ(designHeading("Dipole", " 3.5"), "Dipole Antenna Design - Freq:  3.5 MHZ");
}

} // namespace
} // namespace vantrelle
