#pragma once

// A stand-in for the window: it holds the frequency text of each design, the
// spacing text, each design's status and each result's caption, and writes
// down every operation performed on it, in order, as one readable line each:
//
//   frequencyText Dipole
//   spacingText
//   emptyFrequencyField Dipole
//   setStatus Dipole 'Dipole Antenna Design - Freq: 3.5 MHZ'
//   setResult leg ' 67 FT.  3 IN.'
//   beep
//   message 'Entry Error' 'Please Only Enter Numbers. Select Antenna Design Again.'
//
// A design is named as it opens its heading, a result as in the terminal's
// CSV. A message line gives the box's title first, then its text, as the box
// shows them. Texts are quoted as they are, with no escaping.
//
// operations() has every line, the reads included; writes() leaves out the
// reads, so that a test can compare what a command did to the window exactly.

#include "designs/calculate.h"
#include "window/controls.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantrelle::fakes {

class RecordingControls : public Controls {
public:
    /// Puts a text into the design's frequency field or into the spacing
    /// field as the user would have typed it; not logged.
    void typeFrequency(const Design& design, std::string_view text);
    void typeSpacing(std::string_view text);

    /// What the fields hold and what the labels show now.
    std::string frequencyField(const Design& design) const;
    const std::string& spacingField() const { return spacing_; }
    std::string status(const Design& design) const;
    const std::string& result(Result result) const;

    const std::vector<std::string>& operations() const { return operations_; }
    const std::vector<std::string>& writes() const { return writes_; }
    /// Forgets the logged lines; the texts and captions stay.
    void clearLog();

    // The lines as they are logged, for building the expected sequences.
    static std::string frequencyTextLine(const Design& design);
    static std::string spacingTextLine();
    static std::string setStatusLine(const Design& design, std::string_view caption);
    static std::string setResultLine(Result result, std::string_view caption);
    static std::string emptyFrequencyFieldLine(const Design& design);
    static std::string beepLine();
    static std::string messageLine(std::string_view message, std::string_view title);

    std::string frequencyText(const Design& design) const override;
    std::string spacingText() const override;
    void setStatus(const Design& design, std::string_view caption) override;
    void setResult(Result result, std::string_view caption) override;
    void emptyFrequencyField(const Design& design) override;
    void beep() override;
    void showMessage(std::string_view message, std::string_view title) override;

private:
    void logWrite(std::string line);

    std::map<const Design*, std::string> frequencies_;
    std::string spacing_;
    std::map<const Design*, std::string> statuses_;
    std::array<std::string, resultCount> results_;
    // The reads are const, yet a read is an operation to log.
    mutable std::vector<std::string> operations_;
    std::vector<std::string> writes_;
};

} // namespace vantrelle::fakes
