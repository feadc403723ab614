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

std::string status(const Design& design, std::string_view text)
{
    return RecordingControls::setStatusLine(design, text);
}

const std::string beepLine = RecordingControls::beepLine();
const std::string entryErrorLine = RecordingControls::messageLine(
    "Please Only Enter Numbers. Select Antenna Design Again.", "Entry Error");
const std::string spacingLine = "setStatus Beam 'Please Enter Only C,c or W,w Click Beam Again'";

// What a press of the design's Calculate button with its good frequency
// writes: the heading, then each result's caption, in order.
Lines successWrites(const DesignCase& d)
{
    Lines writes = {status(*d.design, d.goodHeading)};
    for (std::size_t i = 0; i < d.results.size() && i < d.goodCaptions.size(); ++i)
        writes.push_back(RecordingControls::setResultLine(d.results[i], d.goodCaptions[i]));
    return writes;
}

bool readsSpacing(const RecordingControls& controls)
{
    for (const std::string& operation : controls.operations())
        if (operation == RecordingControls::spacingTextLine())
            return true;
    return false;
}

// Types the frequency into the design's field and presses its Calculate
// button with a fresh log. The spacing field holds W unless told; only the
// Beam reads it.
Outcome press(RecordingControls& controls, const DesignCase& d, std::string_view text,
              std::string_view letter = "W")
{
    controls.typeFrequency(*d.design, text);
    controls.typeSpacing(letter);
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
        for (const Result result : d.results)
            shown.push_back(controls.result(result));
        return shown;
    }

    void expectResultsStill(const Lines& shown)
    {
        for (std::size_t i = 0; i < d.results.size(); ++i)
            EXPECT_EQ(controls.result(d.results[i]), shown[i]) << words(d.results[i]).csvName;
    }
};

TEST_P(FrameTest, SuccessWritesHeadingThenItsResultsInOrderAndNothingElse)
{
    const Outcome outcome = press(controls, d, d.goodText);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(controls.writes(), successWrites(d));
    EXPECT_EQ(controls.frequencyField(*d.design), d.goodText);
    // Only the Beam reads its spacing letter.
    EXPECT_EQ(readsSpacing(controls), d.design->takesSpacing);
}

TEST_P(FrameTest, RangeErrorBeepsThenWritesOnlyTheRangeMessage)
{
    const Lines shown = earlierSuccess();
    const Outcome outcome = press(controls, d, "500");
    EXPECT_EQ(outcome.failure, Failure::OutOfRange);
    EXPECT_EQ(controls.writes(), (Lines{beepLine, status(*d.design, d.rangeMessage)}));
    EXPECT_EQ(controls.frequencyField(*d.design), "500");
    expectResultsStill(shown);
    EXPECT_FALSE(readsSpacing(controls));
}

TEST_P(FrameTest, EntryErrorShowsTheBoxThenEmptiesOnlyItsOwnField)
{
    const Lines shown = earlierSuccess();
    const std::string heading = controls.status(*d.design);
    const Outcome outcome = press(controls, d, "abc");
    EXPECT_EQ(outcome.failure, Failure::NotANumber);
    EXPECT_EQ(controls.writes(),
              (Lines{entryErrorLine, RecordingControls::emptyFrequencyFieldLine(*d.design)}));
    EXPECT_EQ(controls.frequencyField(*d.design), "");
    EXPECT_EQ(controls.status(*d.design), heading);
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
    EXPECT_EQ(controls.frequencyField(beamDesign), beam.goodText);
    EXPECT_EQ(controls.spacingField(), GetParam().letter);
    for (const Result result : beam.results)
        EXPECT_EQ(controls.result(result), earlier.result(result)) << words(result).csvName;
}

INSTANTIATE_TEST_SUITE_P(Letters, BeamSpacingErrorTest, ::testing::ValuesIn(badLetters),
                         [](const auto& info) { return info.param.name; });

// The spacing field is read only once the frequency has passed.
class BeamFrequencyFirstTest : public ::testing::TestWithParam<JudgedFirstRow> {};

TEST_P(BeamFrequencyFirstTest, FrequencyIsJudgedBeforeTheLetterIsRead)
{
    const JudgedFirstRow& row = GetParam();
    RecordingControls controls;
    controls.typeFrequency(beamDesign, row.frequency);
    controls.typeSpacing(row.letter);
    pressCalculate(beamDesign, controls);
    const Lines rangeError = {beepLine,
                              "setStatus Beam 'Only Enter 1.8 to 450 MHZ. Click Beam Again'"};
    const Lines entryError = {entryErrorLine, "emptyFrequencyField Beam"};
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
    controls.typeFrequency(verticalDesign, "typed");
    showOutcome(GetParam().outcome, controls);
    EXPECT_EQ(controls.writes(), GetParam().writes);
    EXPECT_TRUE(controls.operations() == controls.writes()) << "a field was read";
}

const ShownRow shownOutcomes[] = {
    {"lengths",
     {&verticalDesign, " 7 ", std::nullopt,
      {{Result::Radial, 0.0, 123, 11}, {Result::Radiator, 0.0, 1, 0}}},
     {"setStatus Vertical 'Vertical Antenna Design - Freq:  7  MHZ'",
      "setResult radial ' 123 FT. 11 IN.'", "setResult radiator ' 1 FT.  0 IN.'"}},
    {"range_error", {&dipoleDesign, "1", Failure::OutOfRange, {}},
     {beepLine, "setStatus Dipole 'Only Enter 1.8 to 450 MHZ. Click Dipole Again'"}},
    {"spacing_error", {&beamDesign, "14.2", Failure::BadSpacing, {}}, {beepLine, spacingLine}},
    {"entry_error", {&verticalDesign, "x", Failure::NotANumber, {}},
     {entryErrorLine, "emptyFrequencyField Vertical"}},
};

INSTANTIATE_TEST_SUITE_P(Paths, ShowOutcomeTest, ::testing::ValuesIn(shownOutcomes),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vantrelle
