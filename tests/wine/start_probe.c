/* Starts vantrelle.com in a console, as a double click or `start
 * vantrelle.com` does, and tells what became of the window program it
 * starts:
 *
 *   start_probe COM ARGUMENTS
 *
 * COM's command line is COM, quoted, a blank and ARGUMENTS as given. Once
 * COM has ended (within 20 s, a guard against a hang) it prints
 *
 *   status N                 COM's exit status
 *   window PID               the vantrelle.exe that COM started (its parent
 *                            is COM), or "window none"
 *   command line TEXT        that process's command line, as the system holds
 *                            it (read from its process parameters)
 *   output held|closed       whether COM's output, a pipe, is still held
 *                            open by that process (a script reading COM's
 *                            output would wait for the window to close)
 *   console yes|no           whether that process is attached to the
 *                            console, which then stays open while the window
 *                            runs: the console is this program's own, which
 *                            COM shares, so that it outlives COM and can be
 *                            asked which processes it still has
 *
 * and ends that vantrelle.exe. Exit status 0 once all is printed, 1 where
 * something could not be asked. */
#include <windows.h>
#include <winternl.h>

#include <tlhelp32.h>

#include <stdio.h>
#include <wchar.h>

static DWORD childOf(DWORD parent)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {.dwSize = sizeof entry};
    DWORD found = 0;
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && _wcsicmp(entry.szExeFile, L"vantrelle.exe") == 0) {
            found = entry.th32ProcessID;
            break;
        }
    CloseHandle(snapshot);
    return found;
}

/* The command line the process was started with, from its PEB. */
static BOOL commandLineOf(HANDLE process, wchar_t* text, size_t size)
{
    PROCESS_BASIC_INFORMATION basic;
    PEB peb;
    RTL_USER_PROCESS_PARAMETERS parameters;
    SIZE_T read;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, NULL) != 0)
        return FALSE;
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, &read)
        || !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, &read))
        return FALSE;
    size_t length = parameters.CommandLine.Length / sizeof(wchar_t);
    if (length >= size)
        return FALSE;
    if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, text, length * sizeof(wchar_t), &read))
        return FALSE;
    text[length] = 0;
    return TRUE;
}

static void printUtf8(const char* label, const wchar_t* text)
{
    char bytes[8192];
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL))
        bytes[0] = 0;
    printf("%s%s\n", label, bytes);
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fputs("usage: start_probe COM ARGUMENTS\n", stderr);
        return 2;
    }
    wchar_t commandLine[4096];
    swprintf(commandLine, 4096, L"\"%ls\" %ls", argv[1], argv[2]);
    FreeConsole();
    if (!AllocConsole()) {
        printf("cannot make a console: error %lu\n", GetLastError());
        return 1;
    }
    /* COM writes its output and errors into a pipe, as a script reading it
     * would have it. */
    HANDLE reader, writer;
    SECURITY_ATTRIBUTES inherited = {.nLength = sizeof inherited, .bInheritHandle = TRUE};
    if (!CreatePipe(&reader, &writer, &inherited, 0) || !SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0)) {
        printf("cannot make a pipe: error %lu\n", GetLastError());
        return 1;
    }
    STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES,
                            .hStdInput = GetStdHandle(STD_INPUT_HANDLE), .hStdOutput = writer,
                            .hStdError = writer};
    PROCESS_INFORMATION com;
    const BOOL started = CreateProcessW(argv[1], commandLine, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &com);
    CloseHandle(writer);
    if (!started) {
        printf("cannot start %ls: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    if (WaitForSingleObject(com.hProcess, 20000) != WAIT_OBJECT_0) {
        printf("%ls did not end within 20 s\n", argv[1]);
        TerminateProcess(com.hProcess, 1);
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(com.hProcess, &status);
    printf("status %lu\n", status);
    /* What COM wrote, which is nothing for a window's command line. */
    char written[4096];
    DWORD length = 0, available = 0;
    if (PeekNamedPipe(reader, NULL, 0, NULL, &available, NULL) && available > 0
        && ReadFile(reader, written, available < sizeof written ? available : sizeof written - 1, &length, NULL))
        printf("output %.*s\n", (int)length, written);

    const DWORD pid = childOf(com.dwProcessId);
    CloseHandle(com.hThread);
    CloseHandle(com.hProcess);
    if (!pid) {
        puts("window none");
        return 0;
    }
    printf("window %lu\n", pid);
    HANDLE window = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE | SYNCHRONIZE,
                                FALSE, pid);
    if (!window) {
        printf("cannot open process %lu: error %lu\n", pid, GetLastError());
        return 1;
    }
    /* Once it is up and waiting for input, it has joined the console if it
     * joins one at all. */
    if (WaitForInputIdle(window, 20000) != 0) {
        printf("vantrelle.exe did not come up within 20 s\n");
        TerminateProcess(window, 0);
        return 1;
    }
    wchar_t text[4096];
    const BOOL known = commandLineOf(window, text, 4096);
    if (known)
        printUtf8("command line ", text);
    /* Every writer of the pipe gone, the reader sees its end. */
    const BOOL open = PeekNamedPipe(reader, NULL, 0, NULL, &available, NULL);
    printf("output %s\n", open ? "held" : GetLastError() == ERROR_BROKEN_PIPE ? "closed" : "unknown");
    CloseHandle(reader);
    DWORD attached[64];
    const DWORD count = GetConsoleProcessList(attached, 64);
    if (count == 0 || count > 64) {
        printf("cannot list the console's processes: error %lu\n", GetLastError());
        TerminateProcess(window, 0);
        return 1;
    }
    BOOL held = FALSE;
    for (DWORD i = 0; i < count; ++i)
        held = held || attached[i] == pid;
    printf("console %s\n", held ? "yes" : "no");
    TerminateProcess(window, 0);
    WaitForSingleObject(window, 20000);
    CloseHandle(window);
    if (!known) {
        puts("cannot read the window program's command line");
        return 1;
    }
    return 0;
}
