/*
 * Keeps field texts and captions in memory and logs each overridden window operation as one line.
 * Reads append to the operations log alone; writes update the stored state, if they have any, and
 * then pass through logWrite into both logs. The static line builders serve both this logging and
 * the tests' expected sequences, so a change of wording reaches both sides at once. Typing and the
 * plain getters bypass the logs.
 */
#include "recording_controls.h"

#include <cstddef>
#include <utility>

namespace vantrelle::fakes {

namespace {

std::string quoted(std::string_view text)
{
    // Parentheses matter: with braces, 1 and the quote would become two characters of an
    // initializer list.
    std::string line(1, '\'');
    line += text;
    line += '\'';
    return line;
}

// Designs are keyed by address, so a copy of a Design counts as another one. A design without an
// entry reads as empty, and find, unlike operator[], adds none.
std::string textOf(const std::map<const Design*, std::string>& texts, const Design& design)
{
    const auto found = texts.find(&design);
    return found == texts.end() ? std::string() : found->second;
}

} // namespace

void RecordingControls::typeFrequency(const Design& design, std::string_view text)
{
    frequencies_[&design] = text;
}

void RecordingControls::typeSpacing(std::string_view text) { spacing_ = text; }

std::string RecordingControls::frequencyField(const Design& design) const
{
    return textOf(frequencies_, design);
}

std::string RecordingControls::status(const Design& design) const
{
    return textOf(statuses_, design);
}

const std::string& RecordingControls::result(Result result) const
{
    // The enumerator is the index and must be below resultCount, as operator[] checks no bounds.
    return results_[static_cast<std::size_t>(result)];
}

void RecordingControls::clearLog()
{
    operations_.clear();
    writes_.clear();
}

std::string RecordingControls::frequencyTextLine(const Design& design)
{
    return "frequencyText " + std::string(design.name);
}

std::string RecordingControls::spacingTextLine() { return "spacingText"; }

std::string RecordingControls::setStatusLine(const Design& design, std::string_view caption)
{
    return "setStatus " + std::string(design.name) + ' ' + quoted(caption);
}

std::string RecordingControls::setResultLine(Result result, std::string_view caption)
{
    return "setResult " + std::string(words(result).csvName) + ' ' + quoted(caption);
}

std::string RecordingControls::emptyFrequencyFieldLine(const Design& design)
{
    return "emptyFrequencyField " + std::string(design.name);
}

std::string RecordingControls::beepLine() { return "beep"; }

std::string RecordingControls::messageLine(std::string_view message, std::string_view title)
{
    return "message " + quoted(title) + ' ' + quoted(message);
}

std::string RecordingControls::frequencyText(const Design& design) const
{
    operations_.push_back(frequencyTextLine(design));
    return frequencyField(design);
}

std::string RecordingControls::spacingText() const
{
    operations_.push_back(spacingTextLine());
    return spacing_;
}

void RecordingControls::setStatus(const Design& design, std::string_view caption)
{
    statuses_[&design] = caption;
    logWrite(setStatusLine(design, caption));
}

void RecordingControls::setResult(Result result, std::string_view caption)
{
    results_[static_cast<std::size_t>(result)] = caption;
    logWrite(setResultLine(result, caption));
}

void RecordingControls::emptyFrequencyField(const Design& design)
{
    // If nothing was typed for this design, operator[] first creates an empty entry, so clearing
    // still works.
    frequencies_[&design].clear();
    logWrite(emptyFrequencyFieldLine(design));
}

void RecordingControls::beep() { logWrite(beepLine()); }

void RecordingControls::showMessage(std::string_view message, std::string_view title)
{
    logWrite(messageLine(message, title));
}

void RecordingControls::logWrite(std::string line)
{
    // Copy first, move second: the reverse order would log an unspecified text here.
    operations_.push_back(line);
    writes_.push_back(std::move(line));
}

} // namespace vantrelle::fakes
