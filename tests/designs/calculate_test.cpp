// The three Calculate commands as functions of the typed texts: the outcome
// each one comes to, its lengths named by what they are with their whole
// feet and inches, or which failure it was.

#include "designs/calculate.h"
#include "samples.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle {
namespace {

using namespace samples;
using Lines = std::vector<std::string>;

// Read with strtod instead of the code under test, so that expectSample can call a design's
// formula directly. A text that is no number would give 0 without an error, so this is called only
// for a text that calculate has already accepted.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A length's caption written here from its whole feet and inches and its
// result's joiner: " 67 FT.  3 IN.".
std::string captionOf(const Length& length)
{
    // One blank is added after every joiner. A joiner that itself ends in a blank therefore shows
    // two, as in " 67 FT.  3 IN.", while the radial's joiner has none of its own and shows one, as
    // in " 26 FT. 1 IN.".
    return ' ' + std::to_string(length.feet) + std::string(words(length.result).feetJoiner) + ' ' +
           std::to_string(length.inches) + " IN.";
}

// A length as one readable line, for comparing two outcomes' lengths.
std::string line(const Length& length)
{
    char exact[32];
    // Seventeen significant digits tell any two different doubles apart, so two equal lines mean
    // the very same length, not just a close one. The longest such number takes 24 characters and
    // fits the buffer.
    std::snprintf(exact, sizeof exact, "%.17g", length.feetExact);
    return std::string(words(length.result).csvName) + ' ' + exact + " ft: " +
           std::to_string(length.feet) + " ft " + std::to_string(length.inches) + " in";
}

// A failed outcome gives an empty list, and two empty lists compare equal. Callers must therefore
// assert that the outcomes succeeded before they compare their lines.
Lines lines(const Outcome& outcome)
{
    Lines all;
    for (const Length& length : outcome.lengths)
        all.push_back(line(length));
    return all;
}

// The design's Calculate command on the texts; the spacing is W unless told,
// and only the Beam looks at it.
Outcome press(const DesignCase& d, std::string_view text, std::string_view letter = "W")
{
    // W is also the spacing that the Beam's goodCaptions were worked out for. With C its first two
    // captions at 14.2 MHz would both be " 10 FT.  6 IN.".
    return calculate(*d.design, text, letter);
}

// Every length of a successful outcome: its result, in the design's order,
// and its caption, both from its whole feet and inches and from the designs'
// own formatting.
void expectLengths(const DesignCase& d, const Outcome& outcome, const Lines& captions)
{
    // Both sizes are settled before the loop, which indexes all three lists together. A failed
    // ASSERT leaves only this function and the caller runs on, so callers have to guard their own
    // indexing.
    ASSERT_EQ(captions.size(), d.results.size());
    ASSERT_EQ(outcome.lengths.size(), d.results.size());
    for (std::size_t i = 0; i < d.results.size(); ++i) {
        const Length& length = outcome.lengths[i];
        SCOPED_TRACE(words(d.results[i]).csvName);
        EXPECT_EQ(length.result, d.results[i]);
        // Inches are the fraction of a foot times 12, rounded down, so 12 can never be right: it
        // would mean a foot that was not carried.
        EXPECT_GE(length.inches, 0);
        EXPECT_LE(length.inches, 11);
        // The first check builds the caption from the outcome's numbers, the second takes it from
        // feetAndInches. If only the second fails, look at that formatting; if both do, look at
        // the whole feet and inches or at the joiner.
        EXPECT_EQ(captionOf(length), captions[i]);
        EXPECT_EQ(feetAndInches(length), captions[i]);
    }
}

// A sample frequency: the design's lengths as doubles, and exactly the heading
// and the result captions, in the design's order.
void expectSample(const DesignCase& d, const std::string& text, std::string_view letter,
                  const std::vector<double>& lengths, const Lines& resultCaptions)
{
    ASSERT_EQ(lengths.size(), d.results.size());
    const Outcome outcome = press(d, text, letter);
    // Without this stop a failed outcome would go on to the length checks and bury the real cause
    // under follow-up errors.
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.design, d.design);
    EXPECT_EQ(designHeading(outcome.design->name, outcome.frequencyText),
              d.name + " Antenna Design - Freq: " + text + " MHZ");
    expectLengths(d, outcome, resultCaptions);
    // Compared exactly, with no tolerance, because the last bit can decide an inch: the Dipole at
    // 5.7 MHz gives 41.33333333333333 ft, just under 4 in, and so shows 3. The loop checks both
    // sizes because a failed ASSERT in expectLengths does not end this function.
    for (std::size_t i = 0; i < outcome.lengths.size() && i < lengths.size(); ++i)
        EXPECT_EQ(outcome.lengths[i].feetExact, lengths[i]) << words(d.results[i]).csvName;
    // The design's formula is called once more without calculate in between. Comparing the vectors
    // covers their size, their order and every value.
    EXPECT_EQ(d.design->lengths(number(text), letter), lengths);
}

// --- The frame, for each design ---------------------------------------------

class FrameTest : public ::testing::TestWithParam<const DesignCase*> {
protected:
    // The parameter is a pointer to one of the constants above, which outlive every test, so a
    // reference is enough.
    const DesignCase& d = *GetParam();
};

TEST_P(FrameTest, SuccessGivesEveryLengthInTheDesignsOrder)
{
    const Outcome outcome = press(d, d.goodText);
    EXPECT_EQ(outcome.design, d.design);
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.frequencyText, d.goodText);
    EXPECT_EQ(designHeading(d.design->name, outcome.frequencyText), d.goodHeading);
    expectLengths(d, outcome, d.goodCaptions);
}

TEST_P(FrameTest, RangeErrorGivesNoLengthsAndTheDesignsMessage)
{
    const Outcome outcome = press(d, "500");
    EXPECT_EQ(outcome.design, d.design);
    EXPECT_EQ(outcome.failure, Failure::OutOfRange);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.frequencyText, "500");
    EXPECT_TRUE(outcome.lengths.empty());
    EXPECT_EQ(rangeMessage(*d.design), d.rangeMessage);
}

TEST_P(FrameTest, EntryErrorGivesNoLengths)
{
    const Outcome outcome = press(d, "abc");
    EXPECT_EQ(outcome.design, d.design);
    EXPECT_EQ(outcome.failure, Failure::NotANumber);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_TRUE(outcome.lengths.empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// unique, so a new design needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Designs, FrameTest, ::testing::ValuesIn(allDesigns),
                         [](const auto& info) { return info.param->name; });

TEST(MessagesTest, AreTheWindowsWords)
{
    // The wording is written out in full, down to its punctuation, so a change to any message has
    // to be made here as well.
    EXPECT_EQ(entryErrorMessage, "Please Only Enter Numbers. Select Antenna Design Again.");
    EXPECT_EQ(entryErrorTitle, "Entry Error");
    EXPECT_EQ(spacingMessage, "Please Enter Only C,c or W,w Click Beam Again");
}

// The words that give the range name its two ends, and the spacing message
// each letter the Beam takes, in both cases.
TEST(MessagesTest, SayWhatTheDesignsTake)
{
    const std::string_view range = frequencyRange;
    const std::size_t to = range.find(" to ");
    ASSERT_NE(to, std::string_view::npos) << range;
    const auto end = [](std::string_view words) {
        double value = 0;
        const auto [stop, error] = std::from_chars(words.data(), words.data() + words.size(), value);
        EXPECT_TRUE(error == std::errc() && stop == words.data() + words.size()) << words;
        return value;
    };
    EXPECT_EQ(end(range.substr(0, to)), lowestFrequency);
    EXPECT_EQ(end(range.substr(to + 4)), highestFrequency);

    for (const BeamSpacing& spacing : beamSpacings) {
        const std::string letters = std::string(spacing.letter) + ',' + std::string(spacing.lowerLetter);
        EXPECT_NE(spacingMessage.find(letters), std::string_view::npos) << letters;
    }
}

// Each result is shown by one design: together the designs give every result
// once, and resultCount counts them.
TEST(ResultsTest, EachBelongsToOneDesign)
{
    std::vector<int> designs(resultCount, 0);
    for (const Design* design : designList) {
        for (const Result result : design->results) {
            const auto i = static_cast<std::size_t>(result);
            ASSERT_LT(i, resultCount) << design->word;
            ++designs[i];
        }
    }
    EXPECT_EQ(designs, std::vector<int>(resultCount, 1));
}

// --- What the frequency text comes to, for each design ----------------------

enum class Expect { Success, Range, Entry };

struct OutcomeRow {
    std::string name;
    std::string text;
    Expect outcome;
    std::string sameAs; // on success: a plain text that gives the same lengths
};

class FrequencyTextTest : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(FrequencyTextTest, GivesItsOutcomeInEveryDesign)
{
    const OutcomeRow& row = GetParam();
    for (const DesignCase* d : allDesigns) {
        SCOPED_TRACE(d->name);
        const Outcome outcome = press(*d, row.text);
        EXPECT_EQ(outcome.design, d->design);
        EXPECT_EQ(outcome.frequencyText, row.text);
        switch (row.outcome) {
        case Expect::Success: {
            const Outcome plain = press(*d, row.sameAs);
            ASSERT_TRUE(plain.succeeded());
            ASSERT_FALSE(plain.lengths.empty());
            EXPECT_EQ(outcome.failure, std::nullopt);
            EXPECT_EQ(lines(outcome), lines(plain));
            break;
        }
        case Expect::Range:
            EXPECT_EQ(outcome.failure, Failure::OutOfRange);
            EXPECT_TRUE(outcome.lengths.empty());
            break;
        case Expect::Entry:
            EXPECT_EQ(outcome.failure, Failure::NotANumber);
            EXPECT_TRUE(outcome.lengths.empty());
            break;
        }
        EXPECT_EQ(judgeFrequency(row.text).failure, outcome.failure);
    }
}

// The range is judged on the double, not on the digits typed. Near 450 doubles lie about 5.7e-14
// apart, so 450.000000000000001 becomes 450 and passes, while 1.7999999999999999 is nearest to the
// double just below 1.8 and fails. The words for infinity and NaN and the hexadecimal form, all of
// which strtod would read, count as entry errors. Blanks and tabs around the number are allowed, a
// line break is not. Rows that fail leave sameAs empty, as it is not read for them.
const OutcomeRow frequencyTexts[] = {
    // The limits belong to the range.
    {"lowest", "1.8", Expect::Success, "1.8"},
    {"highest", "450", Expect::Success, "450"},
    {"below_lowest", "1.79", Expect::Range, ""},
    {"just_below_lowest", "1.7999999999999999", Expect::Range, ""},
    {"just_above_highest_rounds_to_it", "450.000000000000001", Expect::Success, "450"},
    {"above_highest_by_hundredth", "450.01", Expect::Range, ""},
    {"above_highest_by_tenth", "450.1", Expect::Range, ""},
    {"zero", "0", Expect::Range, ""},
    {"negative", "-5", Expect::Range, ""},
    {"minus_zero", "-0", Expect::Range, ""},
    {"leading_point", ".5", Expect::Range, ""},
    {"trailing_point", "14.", Expect::Success, "14"},
    // Numbers too large or too small for a double are far out of range.
    {"beyond_double", "1e999", Expect::Range, ""},
    {"negative_beyond_double", "-1e999", Expect::Range, ""},
    {"below_smallest_double", "1e-999", Expect::Range, ""},
    // Other spellings of a number.
    {"exponent", "3.5e0", Expect::Success, "3.5"},
    {"negative_exponent", "35e-1", Expect::Success, "3.5"},
    {"plus_sign", "+3.5", Expect::Success, "3.5"},
    {"blanks_around", " 3.5 ", Expect::Success, "3.5"},
    {"tab_before", "\t3.5", Expect::Success, "3.5"},
    // Not a number.
    {"empty", "", Expect::Entry, ""},
    {"blanks_only", "  ", Expect::Entry, ""},
    {"word", "abc", Expect::Entry, ""},
    {"nan", "nan", Expect::Entry, ""},
    {"NaN", "NaN", Expect::Entry, ""},
    {"inf", "inf", Expect::Entry, ""},
    {"minus_inf", "-inf", Expect::Entry, ""},
    {"INF", "INF", Expect::Entry, ""},
    {"infinity", "infinity", Expect::Entry, ""},
    {"decimal_comma", "3,5", Expect::Entry, ""},
    {"hexadecimal", "0x10", Expect::Entry, ""},
    {"two_signs", "+-3", Expect::Entry, ""},
    {"blank_after_sign", "- 3", Expect::Entry, ""},
    {"blank_inside", "3 .5", Expect::Entry, ""},
    {"two_points", "3.5.1", Expect::Entry, ""},
    {"unit_after_number", "3.5MHz", Expect::Entry, ""},
    {"line_break_after", "3.5\n", Expect::Entry, ""},
};

// Named by the row's own name, since texts such as " 3.5 " or "+-3" cannot be test names.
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
    const Outcome typed = press(*row.design, row.typed);
    const Outcome plain = press(*row.design, row.plain);

    ASSERT_TRUE(typed.succeeded());
    ASSERT_TRUE(plain.succeeded());
    EXPECT_EQ(typed.frequencyText, row.typed);
    EXPECT_EQ(designHeading(typed.design->name, typed.frequencyText), row.heading);
    EXPECT_EQ(lines(typed), lines(plain));
}

// The text is not trimmed for the heading: " 3.5" shows two blanks after "Freq:", the heading's
// own and the typed one.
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
    // The empty spacing shows that the Dipole ignores it; the Beam would fail on the same text.
    expectSample(dipole, row.text, "", {row.leg}, {row.legCaption});
}

// rowName turns "14.2" into "MHz_14_2". Names must be unique, so a frequency can stand only once
// in the samples.
INSTANTIATE_TEST_SUITE_P(Frequencies, DipoleSampleTest, ::testing::ValuesIn(dipoleSamples),
                         [](const auto& info) { return rowName(info.param.text); });

// --- Vertical: sample frequencies -------------------------------------------

class VerticalSampleTest : public ::testing::TestWithParam<VerticalRow> {};

TEST_P(VerticalSampleTest, LengthsAndCaptions)
{
    const VerticalRow& row = GetParam();
    // Radiator before radial, as in the design's results; expectSample matches by position.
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
        // Refers into the row, which lives as long as the test, so the captions are not copied for
        // each letter.
        const Spacings& spacings;
    };
    // Upper and lower case must give the same spacings, so each set is used twice.
    for (const Letter& letter : {Letter{"C", row.close}, Letter{"c", row.close},
                                 Letter{"W", row.wide}, Letter{"w", row.wide}}) {
        SCOPED_TRACE("Text4 " + letter.text);
        const Spacings& s = letter.spacings;
        // The two spacings come first here, as in the design's results, although BeamRow declares
        // them last. At 14.2 MHz with W the first is 934.8 / 14.2 * 0.23 = 15.141 ft, so 15 ft and
        // 1 in.
        expectSample(beam, row.text, letter.text,
                     {s.reflectorDriven, s.drivenDirector, row.reflector, row.driven, row.director},
                     {s.reflectorDrivenCaption, s.drivenDirectorCaption, row.reflectorCaption,
                      row.drivenCaption, row.directorCaption});
    }
}

INSTANTIATE_TEST_SUITE_P(Frequencies, BeamSampleTest, ::testing::ValuesIn(beamSamples),
                         [](const auto& info) { return rowName(info.param.text); });

// --- Beam: the spacing letter -----------------------------------------------

class BeamSpacingErrorTest : public ::testing::TestWithParam<LetterRow> {};

TEST_P(BeamSpacingErrorTest, GivesNoLengthsButTheSpacingFailure)
{
    const Outcome outcome = press(beam, beam.goodText, GetParam().letter);
    EXPECT_EQ(outcome.design, &beamDesign);
    EXPECT_EQ(outcome.failure, Failure::BadSpacing);
    EXPECT_EQ(outcome.frequencyText, beam.goodText);
    EXPECT_TRUE(outcome.lengths.empty());
    // The frequency itself passed.
    EXPECT_EQ(judgeFrequency(beam.goodText).failure, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Letters, BeamSpacingErrorTest, ::testing::ValuesIn(badLetters),
                         [](const auto& info) { return info.param.name; });

class BeamFrequencyFirstTest : public ::testing::TestWithParam<JudgedFirstRow> {};

TEST_P(BeamFrequencyFirstTest, FrequencyIsJudgedBeforeTheLetter)
{
    const JudgedFirstRow& row = GetParam();
    // Most rows are wrong in both texts, and the failure reported must be the one of the
    // frequency.
    const Outcome outcome = press(beam, row.frequency, row.letter);
    EXPECT_EQ(outcome.failure, row.failure);
    EXPECT_TRUE(outcome.lengths.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamFrequencyFirstTest, ::testing::ValuesIn(judgedFirst),
                         [](const auto& info) { return info.param.name; });

// --- The shared texts -------------------------------------------------------

// A length in feet, rounded down to whole feet and inches and spelt out
// with the joiner of a result: the Leg's " FT. " or the Radial's " FT.".
struct FeetAndInchesRow {
    std::string name;
    double length;
    Result result;
    std::string text;
};

class FeetAndInchesTest : public ::testing::TestWithParam<FeetAndInchesRow> {};

TEST_P(FeetAndInchesTest, RoundsDownAndSpellsOut)
{
    const FeetAndInchesRow& row = GetParam();
    const FeetAndInches whole = wholeFeetAndInches(row.length);
    EXPECT_EQ(feetAndInches(Length{row.result, row.length, whole.feet, whole.inches}), row.text);
}

const FeetAndInchesRow feetAndInchesRows[] = {
    {"zero", 0.0, Result::Leg, " 0 FT.  0 IN."},
    {"just_below_a_foot", 0.999999, Result::Leg, " 0 FT.  11 IN."},
    {"one_inch_exactly", 1.0 / 12.0, Result::Leg, " 0 FT.  1 IN."},
    {"half_foot", 61.5, Result::Leg, " 61 FT.  6 IN."},
    {"half_foot_radial_joiner", 61.5, Result::Radial, " 61 FT. 6 IN."},
    {"whole_feet", 130.0, Result::Leg, " 130 FT.  0 IN."},
    // No rounding to the nearest inch and no carry into the feet.
    {"just_below_whole_feet", std::nextafter(42.0, 0.0), Result::Leg, " 41 FT.  11 IN."},
    // Plain digits, never an exponent or grouping.
    {"many_feet", 1234567.25, Result::Leg, " 1234567 FT.  3 IN."},
};

INSTANTIATE_TEST_SUITE_P(Lengths, FeetAndInchesTest, ::testing::ValuesIn(feetAndInchesRows),
                         [](const auto& info) { return info.param.name; });

TEST(DesignHeadingTest, PutsTheTextBetweenNameAndUnitUnchanged)
{
    EXPECT_EQ(designHeading("Beam", "14.20"), "Beam Antenna Design - Freq: 14.20 MHZ");
    EXPECT_EQ(designHeading("Dipole", " 3.5"), "Dipole Antenna Design - Freq:  3.5 MHZ");
    // The third argument takes the place of " - Freq: ", the separator used when it is left out.
    EXPECT_EQ(designHeading("Dipole", "3.5", ", frequency "),
              "Dipole Antenna Design, frequency 3.5 MHZ");
}

// The caption of an outcome's length is made from its whole feet and inches.
TEST(FeetAndInchesTest, OfALengthSpellsItsWholeFeetAndInchesWithItsJoiner)
{
    // The values are the result, the exact feet, the whole feet and the inches: 67.3 ft is 67 ft
    // and 0.3 * 12 = 3.6, so 3 in. The joiner is not passed but follows from the result, which is
    // why the Radial shows one blank.
    EXPECT_EQ(feetAndInches(Length{Result::Leg, 67.3, 67, 3}), " 67 FT.  3 IN.");
    EXPECT_EQ(feetAndInches(Length{Result::Radial, 26.1, 26, 1}), " 26 FT. 1 IN.");
    EXPECT_EQ(feetAndInches(Length{Result::Director, 0.99, 0, 11}), " 0 FT.  11 IN.");
}

} // namespace
} // namespace vantrelle
