#include "terminal.h"

#include "commandline.h"

#include <cctype>
#include <iostream>
#include <string>
#include <vector>

namespace vantrelle::terminal {

namespace {

constexpr std::string_view usage =
    "usage: vantrelle [--csv] vertical|dipole FREQUENCY...\n"
    "       vantrelle [--csv] beam C|W FREQUENCY...\n"
    "       vantrelle [--help | --version]\n";

constexpr std::string_view help =
    "Cut lengths of vertical, dipole and three-element beam antennas, in whole\n"
    "feet and inches, for frequencies from 1.8 to 450 MHz.\n"
    "\n"
    "  vantrelle [--csv] vertical FREQUENCY...   the radiator and each radial\n"
    "  vantrelle [--csv] dipole FREQUENCY...     each leg\n"
    "  vantrelle [--csv] beam C|W FREQUENCY...   reflector, driven element and\n"
    "                      director, and the two spacings, close (C) or wide (W)\n"
    "  vantrelle [QT-OPTION...]                  the window\n"
    "\n"
    "A FREQUENCY is in MHz with a decimal point, such as 14.2, and is judged as\n"
    "the window judges it. With no arguments, or with only Qt's own options\n"
    "such as -platform NAME or -display DISPLAY, the window opens.\n"
    "\n"
    "Options:\n"
    "  --csv        comma-separated values: design,frequency,spacing,length,feet,inches\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "  --           end the options: every argument after it is an operand\n"
    "\n"
    "Exit status: 0 if every frequency gave its lengths, 1 if any was rejected,\n"
    "2 if the command line was wrong.\n";

constexpr std::string_view csvHeader = "design,frequency,spacing,length,feet,inches";
// Records end in CRLF, as RFC 4180 has them.
constexpr std::string_view csvLineEnd = "\r\n";

// A text from the command line inside a one-line message: quoted, with any
// control character written as an escape so that the message stays one line.
std::string quoted(std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(1, '\'');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '\'';
    return out;
}

// One field of a CSV record: in double quotes, with its quotes doubled, if
// it holds a comma, a double quote or a line break.
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out(1, '"');
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

class Printer {
public:
    Printer(const CommandLine& line, std::ostream& out, std::ostream& err)
        : m_line(line), m_out(out), m_err(err)
    {
    }

    // Every frequency in turn; the status for all of them.
    int calculateAll()
    {
        if (m_line.csv)
            m_out << csvHeader << csvLineEnd;
        bool rejected = false;
        bool spacingReported = false;
        for (const std::string_view frequency : m_line.frequencies) {
            const Outcome outcome = calculate(*m_line.design, frequency, m_line.spacing);
            if (outcome.succeeded()) {
                if (m_line.csv)
                    printCsv(outcome);
                else
                    printText(outcome);
                continue;
            }
            rejected = true;
            switch (*outcome.failure) {
            case Failure::NotANumber:
                error("frequency " + quoted(frequency) +
                      " is not a number: give it in MHz with a decimal point, such as 14.2");
                break;
            case Failure::OutOfRange:
                error("frequency " + quoted(frequency) +
                      " is out of range: it must be from 1.8 to 450 MHz");
                break;
            case Failure::BadSpacing:
                // The same letter for every frequency: said once.
                if (!spacingReported)
                    error("spacing " + quoted(m_line.spacing) +
                          " is neither C nor W: give C for close or W for wide");
                spacingReported = true;
                break;
            }
        }
        return rejected ? someRejected : allCalculated;
    }

private:
    void printText(const Outcome& outcome)
    {
        const Design& design = *outcome.design;
        m_out << designHeading(design.name, outcome.frequencyText) << '\n';
        // The caption of a length starts with the blank that parts it from
        // the name.
        for (const Length& length : outcome.lengths)
            m_out << words(length.result).caption << feetAndInches(length) << '\n';
        m_out << '\n';
    }

    void printCsv(const Outcome& outcome)
    {
        const Design& design = *outcome.design;
        // The beam's letter, which its check has let through, in capitals:
        // "c" gives the same lengths as "C".
        std::string spacing;
        if (design.takesSpacing)
            for (const char c : m_line.spacing)
                spacing += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const Length& length : outcome.lengths)
            m_out << csvField(m_line.designWord) << ',' << csvField(outcome.frequencyText) << ','
                  << spacing << ',' << words(length.result).csvName << ',' << length.feet << ','
                  << length.inches << csvLineEnd;
    }

    // A line on stderr comes after everything printed before it.
    void error(const std::string& message)
    {
        m_out.flush();
        m_err << "vantrelle: " << message << '\n';
    }

    const CommandLine& m_line;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace

int run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    const CommandLine line = readCommandLine(arguments);
    int status = allCalculated;
    switch (line.action) {
    case CommandLine::Action::Help:
        out << usage << '\n' << help;
        break;
    case CommandLine::Action::Version:
        out << "vantrelle " VANTRELLE_VERSION "\n";
        break;
    case CommandLine::Action::UsageError:
        err << "vantrelle: " << line.usageError << '\n' << usage;
        return usageError;
    case CommandLine::Action::Calculate:
        status = Printer(line, out, err).calculateAll();
        break;
    }
    // Output that could not be written (a full disk) is no result.
    out.flush();
    if (!out) {
        err << "vantrelle: cannot write the output\n";
        return someRejected;
    }
    return status;
}

int run(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return run(arguments, std::cout, std::cerr);
}

} // namespace vantrelle::terminal
