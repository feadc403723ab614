// How the window shows a Calculate command's outcome, against a recording
// stand-in for it: which fields are read, what is written, in which order,
// and the exact captions, on each of the four paths (the lengths, a range
// error, a spacing error, an entry error).

#include "window/calculatecommand.h"
#include "recording_controls.h"
#include "tests/designs/samples.h"

#include <gtest/gtest.h>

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
const std::string spacingLine =
    "setCaption Label13 'Please Enter Only C,c or W,w Click Beam Again'";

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

bool readsSpacing(const RecordingControls& controls)
{
    for (const std::string& operation : controls.operations())
        if (operation == RecordingControls::textLine(TextBox::Text4))
            return true;
    return false;
}

// Types the frequency into the design's field and presses its Calculate
// button with a fresh log. Text4 holds W unless told; only the Beam reads it.
Outcome press(RecordingControls& controls, const DesignCase& d, std::string_view text,
              std::string_view letter = "W")
{
    controls.type(d.field, text);
    controls.type(TextBox::Text4, letter);
    controls.clearLog();
    return pressCalculate(*d.design, controls);
}

// --- The four paths, for each design ----------------------------------------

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
    const Outcome outcome = press(controls, d, d.goodText);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(controls.writes(), d.successWrites);
    EXPECT_EQ(controls.fieldText(d.field), d.goodText);
    // Only the Beam reads its spacing letter.
    EXPECT_EQ(readsSpacing(controls), d.design->takesSpacing);
}

TEST_P(FrameTest, RangeErrorBeepsThenWritesOnlyTheRangeMessage)
{
    const Lines shown = earlierSuccess();
    const Outcome outcome = press(controls, d, "500");
    EXPECT_EQ(outcome.failure, Failure::OutOfRange);
    EXPECT_EQ(controls.writes(), (Lines{beepLine, caption(d.status, d.rangeMessage)}));
    EXPECT_EQ(controls.fieldText(d.field), "500");
    expectResultsStill(shown);
    EXPECT_FALSE(readsSpacing(controls));
}

TEST_P(FrameTest, EntryErrorShowsTheBoxThenEmptiesOnlyItsOwnField)
{
    const Lines shown = earlierSuccess();
    const std::string heading = controls.caption(d.status);
    const Outcome outcome = press(controls, d, "abc");
    EXPECT_EQ(outcome.failure, Failure::NotANumber);
    EXPECT_EQ(controls.writes(),
              (Lines{entryErrorLine, RecordingControls::setTextLine(d.field, "")}));
    EXPECT_EQ(controls.fieldText(d.field), "");
    EXPECT_EQ(controls.caption(d.status), heading);
    expectResultsStill(shown);
    EXPECT_FALSE(readsSpacing(controls));
}

INSTANTIATE_TEST_SUITE_P(Designs, FrameTest, ::testing::ValuesIn(allDesigns),
                         [](const auto& info) { return info.param->name; });

// --- Beam: the spacing letter -----------------------------------------------

class BeamSpacingErrorTest : public ::testing::TestWithParam<LetterRow> {};

TEST_P(BeamSpacingErrorTest, BeepsAndWritesOnlyTheSpacingMessage)
{
    RecordingControls controls;
    press(controls, beam, beam.goodText);
    const RecordingControls earlier = controls;

    const Outcome outcome = press(controls, beam, beam.goodText, GetParam().letter);

    EXPECT_EQ(outcome.failure, Failure::BadSpacing);
    EXPECT_EQ(controls.writes(), (Lines{beepLine, spacingLine}));
    EXPECT_EQ(controls.fieldText(TextBox::Text3), beam.goodText);
    EXPECT_EQ(controls.fieldText(TextBox::Text4), GetParam().letter);
    for (const Label label : beam.results)
        EXPECT_EQ(controls.caption(label), earlier.caption(label)) << name(label);
}

INSTANTIATE_TEST_SUITE_P(Letters, BeamSpacingErrorTest, ::testing::ValuesIn(badLetters),
                         [](const auto& info) { return info.param.name; });

// The spacing field is read only once the frequency has passed.
class BeamFrequencyFirstTest : public ::testing::TestWithParam<JudgedFirstRow> {};

TEST_P(BeamFrequencyFirstTest, FrequencyIsJudgedBeforeTheLetterIsRead)
{
    const JudgedFirstRow& row = GetParam();
    RecordingControls controls;
    controls.type(TextBox::Text3, row.frequency);
    controls.type(TextBox::Text4, row.letter);
    pressCalculate(beamDesign, controls);
    const Lines rangeError = {beepLine,
                              "setCaption Label13 'Only Enter 1.8 to 450 MHZ. Click Beam Again'"};
    const Lines entryError = {entryErrorLine, "setText Text3 ''"};
    EXPECT_EQ(controls.writes(), row.failure == Failure::OutOfRange ? rangeError : entryError);
    EXPECT_FALSE(readsSpacing(controls)) << "the letter was read";
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamFrequencyFirstTest, ::testing::ValuesIn(judgedFirst),
                         [](const auto& info) { return info.param.name; });

// --- An outcome as it is, shown ---------------------------------------------

// The window shows what the outcome says and computes nothing of its own:
// the heading from the text as typed, each caption from the length's whole
// feet and inches, in the outcome's order.
struct ShownRow {
    std::string name;
    Outcome outcome;
    Lines writes;
};

class ShowOutcomeTest : public ::testing::TestWithParam<ShownRow> {};

TEST_P(ShowOutcomeTest, WritesExactlyWhatTheOutcomeSays)
{
    RecordingControls controls;
    controls.type(TextBox::Text1, "typed");
    showOutcome(GetParam().outcome, controls);
    EXPECT_EQ(controls.writes(), GetParam().writes);
    EXPECT_TRUE(controls.operations() == controls.writes()) << "a field was read";
}

const ShownRow shownOutcomes[] = {
    {"lengths",
     {&verticalDesign, " 7 ", std::nullopt,
      {{Result::Radial, 0.0, 123, 11}, {Result::Radiator, 0.0, 1, 0}}},
     {"setCaption Label7 'Vertical Antenna Design - Freq:  7  MHZ'",
      "setCaption Label6 ' 123 FT. 11 IN.'", "setCaption Label4 ' 1 FT.  0 IN.'"}},
    {"range_error", {&dipoleDesign, "1", Failure::OutOfRange, {}},
     {beepLine, "setCaption Label9 'Only Enter 1.8 to 450 MHZ. Click Dipole Again'"}},
    {"spacing_error", {&beamDesign, "14.2", Failure::BadSpacing, {}}, {beepLine, spacingLine}},
    {"entry_error", {&verticalDesign, "x", Failure::NotANumber, {}},
     {entryErrorLine, "setText Text1 ''"}},
};

INSTANTIATE_TEST_SUITE_P(Paths, ShowOutcomeTest, ::testing::ValuesIn(shownOutcomes),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vantrelle
