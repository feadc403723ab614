// The layout table gives each meaning that the commands look up exactly one
// control: each design its selection and Calculate buttons, frequency field
// and status label, the Beam its spacing field, and each result its label.
// The lookups take that for granted. Every control but a line has a tab
// position of its own: the window orders its focus by them, and two rows
// with the same position would be ordered by chance. And the captions that
// say what the designs take say what they do take.

#include "designs/calculate.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrelle {
namespace {

int rowsOf(Role role, const Design* design)
{
    int rows = 0;
    for (const ControlRow& row : layoutTable())
        rows += row.role == role && row.design == design;
    return rows;
}

TEST(LayoutMeanings, EachDesignHasOneControlOfEachOfItsRoles)
{
    for (const Design* design : designList) {
        for (const Role role :
             {Role::SelectButton, Role::CalculateButton, Role::FrequencyField, Role::StatusLabel}) {
            EXPECT_EQ(rowsOf(role, design), 1)
                << design->word << ", role " << static_cast<int>(role);
            EXPECT_EQ(controlOf(*design, role).role, role) << design->word;
            EXPECT_EQ(controlOf(*design, role).design, design) << design->word;
        }
    }
}

TEST(LayoutMeanings, TheBeamAloneHasASpacingField)
{
    int spacingFields = 0;
    for (const ControlRow& row : layoutTable())
        spacingFields += row.role == Role::SpacingField;
    EXPECT_EQ(spacingFields, 1);
    EXPECT_EQ(rowsOf(Role::SpacingField, &beamDesign), 1);
    EXPECT_TRUE(beamDesign.takesSpacing);
}

TEST(LayoutMeanings, EachResultHasOneLabel)
{
    for (std::size_t i = 0; i < resultCount; ++i) {
        const Result result = static_cast<Result>(i);
        int labels = 0;
        for (const ControlRow& row : layoutTable())
            labels += row.role == Role::ResultLabel && row.result == result;
        EXPECT_EQ(labels, 1) << words(result).csvName;
        EXPECT_EQ(resultLabel(result).result, result) << words(result).csvName;
    }
}

const ControlRow& row(std::string_view name)
{
    const auto found = std::ranges::find(layoutTable(), name, &ControlRow::name);
    if (found == layoutTable().end())
        throw std::invalid_argument("no control " + std::string(name));
    return *found;
}

bool contains(std::string_view text, const std::string& part)
{
    return text.find(part) != std::string_view::npos;
}

TEST(LayoutWords, TheTopLineGivesTheRangeOfTheDesigns)
{
    std::string range(frequencyRange);
    range.replace(range.find(" to "), 4, " - ");
    EXPECT_EQ(row("Label1").text, "The Antenna Frequency Must Be Between " + range + " MHZ:");
}

TEST(LayoutWords, TheSpacingPromptAndDescriptionNameEachSpacing)
{
    // "(C)lose Or (W)ide Spacing?  C or W", "C for close, W for wide"
    const std::string_view prompt = row("Label20").text;
    const std::string_view description = spacingField().accessibleDescription;
    std::string letters;
    for (const BeamSpacing& spacing : beamSpacings) {
        const std::string letter(spacing.letter);
        const std::string title(spacing.title);
        EXPECT_TRUE(contains(prompt, '(' + letter + ')' + title.substr(1))) << prompt;
        EXPECT_TRUE(contains(description, letter + " for " + std::string(spacing.word)))
            << description;
        letters += (letters.empty() ? "" : " or ") + letter;
    }
    EXPECT_TRUE(prompt.ends_with("  " + letters)) << prompt;
}

TEST(LayoutTabOrder, EveryControlButTheLinesHasATabPositionOfItsOwn)
{
    std::vector<int> positions;
    for (const ControlRow& row : layoutTable()) {
        if (row.kind() == ControlKind::Line)
            EXPECT_EQ(row.tab, -1) << row.name;
        else
            positions.push_back(row.tab);
    }
    std::ranges::sort(positions);
    std::vector<int> expected(positions.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<int>(i);
    EXPECT_EQ(positions, expected) << "a position is missing or given twice";
}

} // namespace
} // namespace vantrelle
