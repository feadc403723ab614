#pragma once

// The control operations of one Calculate command, as the terminal offers
// them: the design's frequency field holds the frequency given on the command
// line, the spacing field the beam's letter, and every caption the command
// writes is kept. A beep and a message box have nothing to show here; what
// they stand for is read from outcome() once the command has run.

#include "calculate.h"

#include <array>
#include <string>
#include <string_view>

namespace vantrelle::terminal {

class TerminalControls : public Controls {
public:
    /// The answer of one Calculate command.
    enum class Outcome {
        Lengths,    ///< the heading and every result label were written
        NotANumber, ///< the "Entry Error" box
        OutOfRange, ///< the design's range message
        BadSpacing, ///< the beam's spacing message
    };

    /// The fields as the design's Calculate command will find them: the
    /// frequency in the design's own field, the letter in Text4.
    TerminalControls(const Design& design, std::string_view frequency, std::string_view spacing);

    /// Runs the design's Calculate command once, through the frame of designs/.
    Outcome calculate();

    /// A label's caption as the command left it; empty if it wrote none.
    const std::string& caption(Label label) const;

    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setCaption(Label label, std::string_view caption) override;
    void beep() override;
    void showMessage(std::string_view message, std::string_view title) override;

private:
    const Design& m_design;
    std::array<std::string, 4> m_texts;
    std::array<std::string, 11> m_captions;
    bool m_messageShown = false;
};

} // namespace vantrelle::terminal
