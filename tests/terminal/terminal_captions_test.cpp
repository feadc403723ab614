// The terminal prints each length beside the caption the window shows to
// its left: the same text as the label in the window's layout whose right
// border is the result label's left one, on the same row.

#include "designs/calculate.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <variant>

namespace vantrelle::terminal {
namespace {

// Neighbouring bordered labels overlap by one pixel, 15 twips.
const ControlRow* captionLeftOf(const ControlRow& result)
{
    const Box& shown = std::get<Box>(result.geometry);
    for (const ControlRow& r : layoutTable()) {
        if (r.kind() != ControlKind::Label)
            continue;
        const Box& box = std::get<Box>(r.geometry);
        if (box.top == shown.top && box.left + box.width - 15 == shown.left)
            return &r;
    }
    return nullptr;
}

TEST(TerminalCaptionsTest, AreTheWindowsCaptionsBesideEachResult)
{
    int checked = 0;
    for (const Design* design : designList) {
        for (const Result result : design->results) {
            const ControlRow& shown = resultLabel(result);
            SCOPED_TRACE(shown.name);
            const ControlRow* beside = captionLeftOf(shown);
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
