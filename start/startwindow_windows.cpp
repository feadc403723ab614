#include "startwindow.h"

#include <cstdio>
#include <string>

#include <windows.h>

namespace vantrelle {

namespace {

int cannotStart(const std::string& reason)
{
    const std::string line = "vantrelle: cannot start the window: " + reason + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    return 1;
}

// The system's own words for an error code, in one line.
std::string systemMessage(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

} // namespace

// On Windows the window program is built for the GUI subsystem, so that no
// console opens beside it: vantrelle.exe, beside this console program
// vantrelle.com. It is started with this program's own command line, which
// Qt reads from the system as it was typed, and this program ends at once
// with status 0, as a console's start of a GUI program does. It is started
// detached from this program's console: started on its own (a double click,
// `start vantrelle.com`), this program has a console window of its own,
// which would otherwise stay open for as long as the window runs.
int startWindow(char*[])
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return cannotStart("the program's own path is unknown: " + systemMessage(GetLastError()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L"\\/") + 1);
    path += L"" VANTRELLE_WINDOW_PROGRAM;

    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return cannotStart(systemMessage(GetLastError()));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

} // namespace vantrelle
