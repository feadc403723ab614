// Runs a Windows program under Wine with the Qt settings of the test that
// starts it. Wine hands a Windows program no variable of the Linux
// environment whose name begins with QT_ (it keeps the Linux Qt's settings
// away from Windows programs): the build's Wine wrapper passes each QT_NAME
// as VANTRELLE_WINE_QT_NAME, and this sets QT_NAME again, then runs the
// command line that follows its own name with the same standard handles,
// and ends with the program's exit status.
//
//   qt_environment.exe PROGRAM ARGUMENTS...

#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t prefix[] = L"VANTRELLE_WINE_";

// The command line after the first argument, as the C runtime splits it:
// a quoted program name goes to the next quote, another to the first blank.
static wchar_t* afterProgramName(wchar_t* line)
{
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

int main(void)
{
    const size_t length = wcslen(prefix);
    wchar_t* block = GetEnvironmentStringsW();
    for (wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
        if (wcsncmp(entry, prefix, length) != 0 || wcsncmp(entry + length, L"QT_", 3) != 0)
            continue;
        wchar_t name[256];
        const wchar_t* equals = wcschr(entry + length, L'=');
        const size_t size = equals ? (size_t)(equals - entry - length) : 0;
        if (!equals || size >= sizeof name / sizeof *name)
            continue;
        wmemcpy(name, entry + length, size);
        name[size] = 0;
        SetEnvironmentVariableW(name, equals + 1);
    }
    FreeEnvironmentStringsW(block);

    wchar_t* command = afterProgramName(GetCommandLineW());
    STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!*command ||
        !CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "qt_environment: cannot start the program (error %lu)\n", GetLastError());
        return 127;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
