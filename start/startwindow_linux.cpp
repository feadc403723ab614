#include "startwindow.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <limits.h>
#include <unistd.h>

namespace vantrelle {

namespace {

// The directory the program was started from, or nothing if the system
// does not say.
std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        return {};
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

int cannotStart(const std::string& reason)
{
    const std::string line = "vantrelle: cannot start the window: " + reason + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
}

} // namespace

int startWindow(char* argv[])
{
    const std::string directory = programDirectory();
    if (directory.empty())
        return cannotStart("the program's own directory is unknown (/proc/self/exe)");
    // Installed, the window program is in the package's own directory; in
    // the build tree it is beside this one.
    std::string path =
        directory + "/" VANTRELLE_WINDOW_PROGRAM_DIR "/" VANTRELLE_WINDOW_PROGRAM;
    const std::string beside = directory + "/" VANTRELLE_WINDOW_PROGRAM;
    if (access(path.c_str(), F_OK) != 0 && access(beside.c_str(), F_OK) == 0)
        path = beside;
    // argv[0] stays as it was typed: Qt names the application and its X11
    // window class after it.
    execv(path.c_str(), argv);
    const int error = errno;
    return cannotStart(path + ": " + std::strerror(error));
}

} // namespace vantrelle
