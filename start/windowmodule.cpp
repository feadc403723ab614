#include "windowmodule.h"

#include <cstdio>
#include <string>

#include <dlfcn.h>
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

int cannotLoad(const std::string& reason)
{
    const std::string line = "vantrelle: cannot load the window: " + reason + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
}

} // namespace

int runWindowModule(int argc, char* argv[])
{
    const std::string directory = programDirectory();
    if (directory.empty())
        return cannotLoad("the program's own directory is unknown (/proc/self/exe)");
    // Installed, the module is in the package's own directory; in the build
    // tree it is beside the program.
    std::string path =
        directory + "/" VANTRELLE_WINDOW_MODULE_DIR "/" VANTRELLE_WINDOW_MODULE;
    const std::string beside = directory + "/" VANTRELLE_WINDOW_MODULE;
    if (access(path.c_str(), F_OK) != 0 && access(beside.c_str(), F_OK) == 0)
        path = beside;
    // Bound at once: a module that does not fit the program fails here, with
    // the loader's reason, not at some later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "vantrelle_window_main") : nullptr;
    if (!entry) {
        const char* reason = dlerror();
        return cannotLoad(reason ? reason : path);
    }
    return reinterpret_cast<decltype(&vantrelle_window_main)>(entry)(argc, argv);
}

} // namespace vantrelle
