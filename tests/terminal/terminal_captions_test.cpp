// The terminal prints each length beside the caption the window shows to
// its left: the same text as the label in the window's layout whose right
// border is the result label's left one, on the same row. And its words for
// the Beam's spacings are those it takes.

#include "designs/calculate.h"
#include "terminal/terminal.h"
#include "window/layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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

TEST(TerminalSpacingWordsTest, TheHelpAndTheMessageNameEachSpacing)
{
    std::istringstream in;
    std::ostringstream help, message, ignored;
    const std::string_view helpLine[] = {"--help"};
    run(helpLine, in, help, ignored);
    const std::string_view badSpacing[] = {"beam", "x", "14.2"};
    run(badSpacing, in, ignored, message);
    for (const BeamSpacing& spacing : beamSpacings) {
        const std::string letter(spacing.letter);
        const std::string word(spacing.word);
        // "close (C) or wide (W)", "C or close, W or wide"
        EXPECT_NE(help.str().find(word + " (" + letter + ")"), std::string::npos) << word;
        EXPECT_NE(help.str().find(letter + " or " + word), std::string::npos) << word;
        // "give C for close or W for wide"
        EXPECT_NE(message.str().find(letter + " for " + word), std::string::npos) << message.str();
    }
}

} // namespace
} // namespace vantrelle::terminal
