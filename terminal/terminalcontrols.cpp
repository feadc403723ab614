#include "terminalcontrols.h"

#include <cstddef>

namespace vantrelle::terminal {

namespace {

std::size_t index(TextBox box) { return static_cast<std::size_t>(box); }
std::size_t index(Label label) { return static_cast<std::size_t>(label); }

} // namespace

TerminalControls::TerminalControls(const Design& design, std::string_view frequency,
                                   std::string_view spacing)
    : m_design(design)
{
    m_texts[index(design.frequencyField)] = frequency;
    m_texts[index(TextBox::Text4)] = spacing;
}

TerminalControls::Outcome TerminalControls::calculate()
{
    vantrelle::calculate(m_design, *this);
    // The entry error is the only message box. The two errors in the status
    // label are told apart by the messages the designs define for them; a
    // success writes the heading there instead.
    if (m_messageShown)
        return Outcome::NotANumber;
    const std::string& status = caption(m_design.statusLabel);
    if (status == m_design.rangeMessage)
        return Outcome::OutOfRange;
    if (status == spacingMessage)
        return Outcome::BadSpacing;
    return Outcome::Lengths;
}

const std::string& TerminalControls::caption(Label label) const { return m_captions[index(label)]; }

std::string TerminalControls::text(TextBox box) const { return m_texts[index(box)]; }

void TerminalControls::setText(TextBox box, std::string_view text) { m_texts[index(box)] = text; }

void TerminalControls::setCaption(Label label, std::string_view caption)
{
    m_captions[index(label)] = caption;
}

// A terminal program that beeps on every rejected frequency of a cut list
// would only annoy; the error line on stderr says it.
void TerminalControls::beep() {}

void TerminalControls::showMessage(std::string_view, std::string_view) { m_messageShown = true; }

} // namespace vantrelle::terminal
