/*
 * Turns a command line into output and an exit status. The run() for argc and argv puts streams
 * over descriptors 0, 1 and 2 and calls the other run(), which prints the help, the version or a
 * usage error, or has a Printer calculate the frequencies. For each frequency the Printer builds
 * its output in m_record, writes that to out, and reports a failure on err. A rejected frequency
 * does not stop the ones after it, but output that fails does, and it then decides the status.
 */
#include "terminal.h"

#include "commandline.h"
#include "filebuffer.h"
#include "text.h"

#include <cstring>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace vantrelle::terminal {

namespace {

// Opens the help, and follows the message of a usage error on stderr.
constexpr std::string_view usage =
    "usage: vantrelle [OPTION...] vertical|dipole FREQUENCY...\n"
    "       vantrelle [OPTION...] beam C|W FREQUENCY...\n"
    "       vantrelle [--help | --version]\n";

// Every line at most 79 columns. The frequency range comes between the two.
constexpr std::string_view helpOpening =
    "Cut lengths of vertical, dipole and three-element beam antennas, in whole\n"
    "feet and inches or in centimetres, for frequencies from ";
// Goes on in the line where the frequency range was printed, hence the blank at its start.
constexpr std::string_view help =
    " MHz.\n"
    "\n"
    "  vantrelle [OPTION...] vertical FREQUENCY...   the radiator and each radial\n"
    "  vantrelle [OPTION...] dipole FREQUENCY...     each leg\n"
    "  vantrelle [OPTION...] beam C|W FREQUENCY...   reflector, driven element and\n"
    "                      director, and the two spacings, close (C) or wide (W)\n"
    "  vantrelle [QT-OPTION...]                      the window\n"
    "\n"
    "A FREQUENCY is in MHz with a decimal point, such as 14.2, and is judged as\n"
    "the window judges it. A FREQUENCY - reads frequencies from standard input,\n"
    "one a line; blank lines are skipped. The design may be in any case, and so\n"
    "may the spacing: C or close, W or wide. An argument of - and then a digit,\n"
    "a point or a blank, or -inf, -infinity or -nan, is a frequency, not an\n"
    "option. With no arguments, or with only Qt's own options such as\n"
    "-platform NAME or -display DISPLAY, the window opens.\n"
    "\n"
    "Options:\n"
    "  --csv        comma-separated values, a record for each length, under the\n"
    "               header design,frequency,spacing,length,feet,inches\n"
    "  --json       JSON Lines: an object for each frequency, with its lengths\n"
    "               in feet and inches and in centimetres, or its error\n"
    "  --metric     each length in whole centimetres, shown in metres (20.51 m);\n"
    "               in CSV a column centimetres in place of feet,inches\n"
    "  --no-header  leave out the CSV header\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           end the options: every argument after it is an operand\n"
    "\n"
    "Exit status: 0 if every frequency gave its lengths, 1 if any was rejected,\n"
    "2 if the command line was wrong.\n"
    "\n"
    "Report bugs to <dev@vantrelle.invalid>.\n";

constexpr std::string_view version =
    "vantrelle " VANTRELLE_VERSION "\n"
    "Copyright (C) 2026 The Vantrelle developers\n"
    "License Expat (the MIT License): its text comes with the program.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr std::string_view csvHeader = "design,frequency,spacing,length,feet,inches";
// The columns of both headers must stay in the order in which printCsv() adds the fields.
constexpr std::string_view csvMetricHeader = "design,frequency,spacing,length,centimetres";
// Records end in CRLF, as RFC 4180 has them.
constexpr std::string_view csvLineEnd = "\r\n";

// A line on stderr, written whole with one write: lines of programs run
// side by side on one stderr stay apart.
void errorLine(std::ostream& err, std::string_view message, std::string_view after = {})
{
    std::string line = "vantrelle: ";
    line += message;
    line += '\n';
    line += after;
    err << line;
    err.flush();
}

// Why a stream's writes or reads failed, where its buffer knows it: ": " and
// the system's words for the cause.
std::string cause(int error)
{
    // 0 stands for no known cause, and the message then ends without one.
    if (error == 0)
        return {};
    return ": " + std::string(std::strerror(error));
}

// Null when the stream has another kind of buffer, such as a string stream's, so callers test it
// before they ask for an errno.
const FileBuffer* fileBuffer(const std::ios& stream)
{
    return dynamic_cast<const FileBuffer*>(stream.rdbuf());
}

// Centimetres as metres with two decimals: 2051 as "20.51 m".
std::string metres(long long centimetres)
{
    // The remainder loses its leading zero: 2005 leaves 5, and the "0" put before it makes "20.05
    // m", not "20.5 m".
    const std::string hundredths = std::to_string(centimetres % 100);
    return std::to_string(centimetres / 100) + '.' + (hundredths.size() < 2 ? "0" : "") +
           hundredths + " m";
}

bool isBlankLine(std::string_view line)
{
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A decimal comma where a point belongs: the text with the point, when it
// then reads as a number ("3,5" gives "3.5").
std::string withDecimalPoint(std::string_view frequency)
{
    const std::size_t comma = frequency.find(',');
    // Exactly one comma is wanted: with none there is nothing to change, and with two, as in
    // "1,234,5", the comma is no decimal point.
    if (comma == std::string_view::npos || frequency.find(',', comma + 1) != std::string_view::npos)
        return {};
    std::string text(frequency);
    text[comma] = '.';
    // The point just put in is not a blank, so both searches find something. " 3,5 " becomes
    // "3.5", without the blanks around it.
    const std::size_t first = text.find_first_not_of(" \t");
    text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    // Only text that is still no number gives an empty result; a number out of range is returned
    // too.
    return judgeFrequency(text).failure == Failure::NotANumber ? std::string() : text;
}

// The "kind" of a JSON error: a fixed word for programs, beside the message for people.
std::string_view failureKind(Failure failure)
{
    switch (failure) {
    case Failure::NotANumber:
        return "not-a-number";
    case Failure::OutOfRange:
        return "out-of-range";
    case Failure::BadSpacing:
        return "bad-spacing";
    }
    return {};
}

// Prints the results of one command line. It keeps only references, so the command line and the
// streams must outlive it. Its flags last for the whole run, across frequencies from arguments and
// from standard input alike.
class Printer {
public:
    Printer(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err)
        : m_line(line), m_in(in), m_out(out), m_err(err)
    {
    }

    // Every frequency in turn; the status for all of them.
    int calculateAll()
    {
        // Written before any frequency is judged, so the header is there even if all of them are
        // rejected.
        if (m_line.format == CommandLine::Format::Csv && m_line.header) {
            m_out << (m_line.metric ? csvMetricHeader : csvHeader) << csvLineEnd;
        }
        for (const std::string_view frequency : m_line.frequencies) {
            if (!m_out)
                break;
            // Standard input is read at its place among the operands: "dipole 7 - 14" calculates
            // 7, then the lines of the input, then 14.
            if (frequency == standardInput)
                calculateStandardInput();
            else
                calculateOne(frequency);
        }
        return m_rejected ? someRejected : allCalculated;
    }

private:
    // Each line as it comes, so that a program at the other end of a pipe
    // has its answer before it writes the next frequency. The output waits
    // in its buffer while more lines are at hand, and is flushed before a
    // read that may have to wait.
    void calculateStandardInput()
    {
        std::string text;
        while (m_out) {
            // Nothing ties the input stream to the output, so only this flush sends the waiting
            // answers before the read blocks.
            if (m_in.rdbuf()->in_avail() <= 0)
                m_out.flush();
            if (!std::getline(m_in, text))
                break;
            // The input arrives untranslated, so a line ending in CRLF still has its "\r" here.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            // Only lines of the input are skipped when blank; an empty argument goes to
            // calculateOne() and is judged there.
            if (!isBlankLine(text))
                calculateOne(text);
        }
        const FileBuffer* file = fileBuffer(m_in);
        // std::getline() stops in the same way at the end of the input and at a failed read; the
        // buffer's errno tells them apart. The flag keeps a second "-" operand from repeating the
        // message.
        if (file && file->readError() && !m_readErrorReported) {
            m_readErrorReported = true;
            m_rejected = true;
            error("cannot read the standard input" + cause(file->readError()));
        }
    }

    void calculateOne(std::string_view frequency)
    {
        const Outcome outcome = calculate(*m_line.design, frequency, m_line.spacing);
        m_record.clear();
        switch (m_line.format) {
        case CommandLine::Format::Text:
            if (outcome.succeeded())
                printText(outcome);
            break;
        case CommandLine::Format::Csv:
            if (outcome.succeeded())
                printCsv(outcome);
            break;
        case CommandLine::Format::Json:
            // JSON has an object for a rejected frequency too. In the other formats a failure
            // leaves m_record empty and shows on stderr alone.
            printJson(outcome, frequency);
            break;
        }
        m_out << m_record;
        if (outcome.failure) {
            m_rejected = true;
            // The same letter for every frequency: said once.
            const bool said = *outcome.failure == Failure::BadSpacing && m_spacingReported;
            if (!said)
                error(failureMessage(*outcome.failure, frequency));
            // Set only after the message was decided on, so the first bad spacing is reported and
            // later ones are not. They still count as rejected, and in JSON each object still has
            // its error.
            m_spacingReported = m_spacingReported || *outcome.failure == Failure::BadSpacing;
        }
    }

    // Serves both stderr and the JSON error, so that the two give the same words.
    std::string failureMessage(Failure failure, std::string_view frequency) const
    {
        switch (failure) {
        case Failure::NotANumber: {
            std::string message = "frequency " + quoted(frequency) +
                                  " is not a number: give it in MHz with a decimal point, such "
                                  "as 14.2";
            const std::string pointed = withDecimalPoint(frequency);
            // For "3,5" the message ends with "(a decimal point: 3.5)".
            if (!pointed.empty())
                message += " (a decimal point: " + pointed + ")";
            return message;
        }
        case Failure::OutOfRange:
            return "frequency " + quoted(frequency) + " is out of range: it must be from " +
                   std::string(frequencyRange) + " MHz";
        case Failure::BadSpacing:
            return "spacing " + quoted(m_line.spacing) +
                   " is neither C nor W: give C for close or W for wide";
        }
        return {};
    }

    // Called only for an outcome that succeeded, as printCsv() is.
    void printText(const Outcome& outcome)
    {
        const Design& design = *outcome.design;
        m_record += designHeading(design.name, outcome.frequencyText);
        if (design.takesSpacing) {
            // The Beam's own check passed on this very letter.
            m_record += " - ";
            m_record += beamSpacing(m_line.spacing)->title;
            m_record += " Spacing";
        }
        m_record += '\n';
        // The caption of a length starts with the blank that parts it from
        // the name.
        for (const Length& length : outcome.lengths) {
            m_record += words(length.result).caption;
            // Centimetres come from feetExact in all three formats, not from the feet and inches
            // printed, so the formats agree on a length.
            if (m_line.metric)
                m_record += ' ' + metres(wholeCentimetres(length.feetExact));
            else
                m_record += feetAndInches(length);
            m_record += '\n';
        }
        // A blank line ends the block of each frequency, the last one included.
        m_record += '\n';
    }

    void printCsv(const Outcome& outcome)
    {
        const Design& design = *outcome.design;
        // The letter that the beam's check has let through, C or W.
        const std::string_view spacing =
            design.takesSpacing ? std::string_view(m_line.spacing) : std::string_view();
        // Each record repeats the design, frequency and spacing, so that it can be read alone. For
        // a design without spacing that field is empty but its commas stay, which keeps the
        // columns in place.
        for (const Length& length : outcome.lengths) {
            m_record += design.word;
            m_record += ',';
            // The other fields are the program's own words, the letter C or W, or whole numbers;
            // only this one comes from the text of a frequency.
            m_record += csvField(outcome.frequencyText);
            m_record += ',';
            m_record += spacing;
            m_record += ',';
            m_record += words(length.result).csvName;
            if (m_line.metric) {
                m_record += ',' + std::to_string(wholeCentimetres(length.feetExact));
            } else {
                m_record += ',' + std::to_string(length.feet);
                m_record += ',' + std::to_string(length.inches);
            }
            m_record += csvLineEnd;
        }
    }

    void printJson(const Outcome& outcome, std::string_view frequency)
    {
        const Design& design = *outcome.design;
        m_record += "{\"design\":" + jsonString(design.word);
        // The frequency as it was given, where the text and CSV outputs print
        // outcome.frequencyText.
        m_record += ",\"frequency\":" + jsonString(frequency);
        m_record += ",\"spacing\":";
        // After a bad spacing this is the text as given, not a letter; null means that the design
        // takes none.
        m_record += design.takesSpacing ? jsonString(m_line.spacing) : "null";
        if (outcome.failure) {
            m_record += ",\"error\":{\"kind\":";
            m_record += jsonString(failureKind(*outcome.failure));
            m_record += ",\"message\":" + jsonString(failureMessage(*outcome.failure, frequency));
            // The first brace closes the error, the second the object of the frequency, which then
            // has no "lengths".
            m_record += "}}\n";
            return;
        }
        m_record += ",\"lengths\":[";
        for (const Length& length : outcome.lengths) {
            // The address tells the first length from the others, so the loop must go by
            // reference: a copy would have an address of its own.
            if (&length != &outcome.lengths.front())
                m_record += ',';
            m_record += "{\"name\":" + jsonString(words(length.result).csvName);
            m_record += ",\"feet\":" + std::to_string(length.feet);
            m_record += ",\"inches\":" + std::to_string(length.inches);
            // Given with or without --metric, which changes nothing in JSON.
            m_record += ",\"centimetres\":" + std::to_string(wholeCentimetres(length.feetExact));
            m_record += '}';
        }
        m_record += "]}\n";
    }

    // A line on stderr comes after everything printed before it.
    void error(const std::string& message)
    {
        m_out.flush();
        errorLine(m_err, message);
    }

    const CommandLine& m_line;
    std::istream& m_in;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_record; ///< what one frequency prints, written at once
    // Set by a rejected frequency or a failed read and not cleared again: one is enough for the
    // status someRejected.
    bool m_rejected = false;
    bool m_spacingReported = false;
    bool m_readErrorReported = false;
};

} // namespace

int run(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
        std::ostream& err)
{
    // The frequencies in line are views of the arguments' characters, which must stay in place
    // until calculateAll() returns.
    const CommandLine line = readCommandLine(arguments);
    int status = allCalculated;
    switch (line.action) {
    case CommandLine::Action::Help:
        out << usage << '\n' << helpOpening << frequencyRange << help;
        break;
    case CommandLine::Action::Version:
        out << version;
        break;
    case CommandLine::Action::UsageError:
        errorLine(err, line.usageError, usage);
        return usageError;
    case CommandLine::Action::Calculate:
        status = Printer(line, in, out, err).calculateAll();
        break;
    }
    // Output that could not be written (a full disk) is no result.
    out.flush();
    // This overrides the status from above: even if every frequency was calculated, or only the
    // help was asked for, lost output ends with someRejected.
    if (!out) {
        const FileBuffer* file = fileBuffer(out);
        errorLine(err, "cannot write the output" + cause(file ? file->writeError() : 0));
        return someRejected;
    }
    return status;
}

int run(int argc, char* argv[])
{
    // With argc 0 there is no program name to skip, and starting at argv + 1 would put the
    // beginning of the range after its end.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // The buffers are declared before the streams that point to them, and so are destroyed after
    // them.
    FileBuffer input(0);
    FileBuffer output(1);
    FileBuffer errors(2);
    std::istream in(&input);
    std::ostream out(&output);
    std::ostream err(&errors);
    return run(arguments, in, out, err);
}

} // namespace vantrelle::terminal
