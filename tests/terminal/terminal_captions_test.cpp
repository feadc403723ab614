// The terminal prints each length beside the caption the window shows to
// its left: the same text as the label in the window's layout whose right
// border is the result label's left one, on the same row.

#include "designs/calculate.h"
#include "window/layout.h"
#include "window/calculatecommand.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantrelle::terminal {
namespace {

const ControlRow* row(std::string_view name)
{
    for (const ControlRow& r : layoutTable())
        if (r.name == name)
            return &r;
    return nullptr;
}

// Neighbouring bordered labels overlap by one pixel, 15 twips.
const ControlRow* captionLeftOf(const ControlRow& result)
{
    for (const ControlRow& r : layoutTable())
        if (r.kind == ControlKind::Label && r.b == result.b && r.a + r.c - 15 == result.a)
            return &r;
    return nullptr;
}

TEST(TerminalCaptionsTest, AreTheWindowsCaptionsBesideEachResult)
{
    int checked = 0;
    for (const Design* design : {&verticalDesign, &dipoleDesign, &beamDesign}) {
        for (const Result result : design->results) {
            const Label label = resultLabel(result);
            SCOPED_TRACE(name(label));
            const ControlRow* shown = row(name(label));
            ASSERT_NE(shown, nullptr);
            const ControlRow* beside = captionLeftOf(*shown);
            ASSERT_NE(beside, nullptr);
            EXPECT_FALSE(beside->text.empty());
            EXPECT_EQ(words(result).caption, beside->text) << beside->name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 8);
}

} // namespace
} // namespace vantrelle::terminal
