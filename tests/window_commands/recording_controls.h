#pragma once

// A stand-in for the window: it holds the texts of the four text boxes and the
// captions of the eleven labels, and writes down every operation performed on
// it, in order, as one readable line each:
//
//   text Text2
//   setText Text2 ''
//   setCaption Label9 'Dipole Antenna Design - Freq: 3.5 MHZ'
//   beep
//   message 'Entry Error' 'Please Only Enter Numbers. Select Antenna Design Again.'
//
// A message line gives the box's title first, then its text, as the box shows
// them. Texts are quoted as they are, with no escaping.
//
// operations() has every line, the reads included; writes() leaves out the
// reads, so that a test can compare what a command did to the window exactly.

#include "window/controls.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::fakes {

class RecordingControls : public Controls {
public:
    /// Puts a text into a text box as the user would have typed it; not logged.
    void type(TextBox box, std::string_view text);

    /// What a text box holds and what a label shows now.
    const std::string& fieldText(TextBox box) const;
    const std::string& caption(Label label) const;

    const std::vector<std::string>& operations() const { return operations_; }
    const std::vector<std::string>& writes() const { return writes_; }
    /// Forgets the logged lines; the texts and captions stay.
    void clearLog();

    // The lines as they are logged, for building the expected sequences.
    static std::string textLine(TextBox box);
    static std::string setTextLine(TextBox box, std::string_view text);
    static std::string setCaptionLine(Label label, std::string_view caption);
    static std::string beepLine();
    static std::string messageLine(std::string_view message, std::string_view title);

    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setCaption(Label label, std::string_view caption) override;
    void beep() override;
    void showMessage(std::string_view message, std::string_view title) override;

private:
    void logWrite(std::string line);

    std::array<std::string, 4> texts_;
    std::array<std::string, 11> captions_;
    // text() is const, yet a read is an operation to log.
    mutable std::vector<std::string> operations_;
    std::vector<std::string> writes_;
};

} // namespace vantrelle::fakes
