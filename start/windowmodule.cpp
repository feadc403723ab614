#include "windowmodule.h"

#include <cstdio>
#include <string>

#include <dlfcn.h>

namespace vantrelle {

int runWindowModule(int argc, char* argv[])
{
    // Bound at once: a module that does not fit the program fails here, with
    // the loader's reason, not at some later call.
    void* module = dlopen(VANTRELLE_WINDOW_MODULE, RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "vantrelle_window_main") : nullptr;
    if (!entry) {
        const char* reason = dlerror();
        const std::string line = std::string("vantrelle: cannot load the window: ") +
                                 (reason ? reason : VANTRELLE_WINDOW_MODULE) + '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        return 1;
    }
    return reinterpret_cast<decltype(&vantrelle_window_main)>(entry)(argc, argv);
}

} // namespace vantrelle
