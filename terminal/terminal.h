#pragma once

// The calculator from a terminal. Each frequency on the command line goes
// through the design's Calculate command of designs/, the very one behind the
// window's button, and its outcome is printed: the heading and each length
// beside the window's caption for it, one row of comma-separated values per
// length, or one JSON object per frequency. What the window would answer
// with a beep or a message box becomes one line on stderr.

#include <iosfwd>
#include <span>
#include <string_view>

namespace vantrelle::terminal {

// The exit statuses.
inline constexpr int allCalculated = 0;
inline constexpr int someRejected = 1; ///< a frequency or the beam's letter was rejected
inline constexpr int usageError = 2;   ///< the command line itself is wrong

/// Runs one command line, the arguments after the program's name; returns
/// the exit status.
/// The frequency operand "-" reads `in`.
int run(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
        std::ostream& err);

/// The same on the program's own arguments, stdin, stdout and stderr.
int run(int argc, char* argv[]);

} // namespace vantrelle::terminal
