#include "spoken.h"

#include "layout.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vantrelle {

namespace {

// The Beam's spacing message as it is heard and shown on a braille display:
// each letter a word of its own, and its two requests two sentences. The
// caption's "C,c or W,w" reads in contracted braille as "C, can or W, will".
constexpr std::string_view spokenSpacingMessage = "Please Enter Only C, c, W or w. Click Beam Again";

// Single blanks, none at either end: the heading repeats the frequency as
// it was typed, blanks around it included.
std::string singleBlanks(std::string_view text)
{
    std::string words;
    for (const char c : text) {
        if (c == ' ' && (words.empty() || words.back() == ' '))
            continue;
        words += c;
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// "67 feet 3 inches"; one foot and one inch in the singular.
std::string spokenLength(const Length& length)
{
    std::string words = std::to_string(length.feet);
    words += length.feet == 1 ? " foot " : " feet ";
    words += std::to_string(length.inches);
    words += length.inches == 1 ? " inch" : " inches";
    return words;
}

// Each part of the announcement is a sentence of its own and ends in one full
// stop, added here: no part's words end in a dot, which would then be heard
// and shown on a braille display twice.
void addSentence(std::string& announcement, std::string_view words)
{
    if (!announcement.empty())
        announcement += ' ';
    announcement += words;
    announcement += '.';
}

} // namespace

std::string description(const ControlRow& row)
{
    if (row.role == Role::FrequencyField)
        return "From " + std::string(frequencyRange);
    return std::string(row.accessibleDescription);
}

std::string announcement(const Outcome& outcome)
{
    const Design& design = *outcome.design;
    std::string sentence;
    if (outcome.failure) {
        switch (*outcome.failure) {
        case Failure::NotANumber: break;
        case Failure::OutOfRange: addSentence(sentence, rangeMessage(design)); break;
        case Failure::BadSpacing: addSentence(sentence, spokenSpacingMessage); break;
        }
        return sentence;
    }
    // The heading without the dash and colon that would be read out.
    addSentence(sentence,
                singleBlanks(designHeading(design.name, outcome.frequencyText, ", frequency ")));
    // The results are declared in the order a listener hears them.
    std::vector<Length> heard = outcome.lengths;
    std::sort(heard.begin(), heard.end(),
              [](const Length& a, const Length& b) { return a.result < b.result; });
    for (const Length& length : heard) {
        std::string part(words(length.result).spokenName);
        part += ", ";
        part += spokenLength(length);
        addSentence(sentence, part);
    }
    return sentence;
}

} // namespace vantrelle
