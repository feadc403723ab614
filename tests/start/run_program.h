#pragma once

// A program run as the tests of the start run it: with exactly the
// environment given, nothing inherited from whoever runs the tests, and no
// input.

#include <filesystem>
#include <string>
#include <vector>

namespace vantrelle::test {

struct Run {
    std::string out;
    std::string err;
    int status = -1; ///< the exit status; 128 + the signal if one ended it; -1 if it did not start
};

/// The strings' pointers, ended by a null pointer, as argv and environ are.
std::vector<char*> pointers(std::vector<std::string>& strings);

/// Runs argv (argv[0] the program's path) to its end, with this environment
/// alone and standard input from /dev/null. With stopAt, ends it (SIGTERM)
/// once its stderr holds that text. A program that writes nothing for two
/// minutes is killed (SIGKILL), with a note on its stderr: a guard against a
/// hang, which the test then sees.
Run runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& stopAt = {});

/// A private directory for a test's programs, their XDG_RUNTIME_DIR and
/// HOME, removed with everything in it at the end.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The environment a program needs and nothing else: PATH, HOME, a UTF-8
/// locale and its own XDG_RUNTIME_DIR (the scratch directory), the
/// sanitizers' options of the test's own environment, then `more`.
std::vector<std::string> plainEnvironment(const ScratchDirectory& scratch,
                                          const std::vector<std::string>& more = {});

} // namespace vantrelle::test
