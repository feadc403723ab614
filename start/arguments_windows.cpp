/*
 * Rebuilds the arguments from the system's UTF-16 command line as UTF-8, in static storage, and
 * points argc and argv at them; if the system cannot split the line, both stay as they were.
 */
#include "arguments.h"

#include <string>
#include <vector>

#include <windows.h>

#include <shellapi.h>

namespace vantrelle {

void useUtf8Arguments(int& argc, char**& argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return;
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), size, nullptr, nullptr);
        argument.resize(argument.size() - 1); // the terminating null
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    // Pointers are taken only once the vector is complete: growing it moves the strings.
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    argc = count;
    argv = pointers.data();
}

} // namespace vantrelle
