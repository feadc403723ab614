/*
 * Holds the current texts in arrays indexed by control and turns calls made through Controls into
 * log lines. The static line builders serve both the logging here and the tests' expected lines,
 * so a change of format moves both together, except where a test spells a line out. Writes go
 * through logWrite() into both logs, while text() adds to operations_ alone.
 */
#include "recording_controls.h"

#include <cstddef>
#include <utility>

namespace vantrelle::fakes {

namespace {

// The enumerator's value is the slot, unchecked: it must be below 4 here and below 11 for a Label,
// whatever number its name carries.
std::size_t index(TextBox box) { return static_cast<std::size_t>(box); }
std::size_t index(Label label) { return static_cast<std::size_t>(label); }

std::string quoted(std::string_view text)
{
    // One quote character, by the count-and-character constructor; an empty text ends up as ''.
    std::string line(1, '\'');
    line += text;
    line += '\'';
    return line;
}

} // namespace

void RecordingControls::type(TextBox box, std::string_view text) { texts_[index(box)] = text; }

const std::string& RecordingControls::fieldText(TextBox box) const { return texts_[index(box)]; }

const std::string& RecordingControls::caption(Label label) const { return captions_[index(label)]; }

void RecordingControls::clearLog()
{
    operations_.clear();
    writes_.clear();
}

std::string RecordingControls::textLine(TextBox box) { return "text " + std::string(name(box)); }

std::string RecordingControls::setTextLine(TextBox box, std::string_view text)
{
    return "setText " + std::string(name(box)) + ' ' + quoted(text);
}

std::string RecordingControls::setCaptionLine(Label label, std::string_view caption)
{
    return "setCaption " + std::string(name(label)) + ' ' + quoted(caption);
}

std::string RecordingControls::beepLine() { return "beep"; }

// Both parameters have the same type, so swapped arguments compile and show only in the line.
std::string RecordingControls::messageLine(std::string_view message, std::string_view title)
{
    return "message " + quoted(title) + ' ' + quoted(message);
}

std::string RecordingControls::text(TextBox box) const
{
    operations_.push_back(textLine(box));
    return texts_[index(box)];
}

void RecordingControls::setText(TextBox box, std::string_view text)
{
    texts_[index(box)] = text;
    logWrite(setTextLine(box, text));
}

void RecordingControls::setCaption(Label label, std::string_view caption)
{
    captions_[index(label)] = caption;
    logWrite(setCaptionLine(label, caption));
}

void RecordingControls::beep() { logWrite(beepLine()); }

void RecordingControls::showMessage(std::string_view message, std::string_view title)
{
    logWrite(messageLine(message, title));
}

void RecordingControls::logWrite(std::string line)
{
    operations_.push_back(line);
    // Moved last, since operations_ needs the line intact for its copy.
    writes_.push_back(std::move(line));
}

} // namespace vantrelle::fakes
