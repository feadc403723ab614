/* Goes through the installer's pages as a user clicking Next would, from a
 * process of its own in the same Wine session, and tells what each page
 * shows, through the window manager's answers of user32:
 *
 *   installer_pages INSTALLER LICENCE_OUT
 *
 * It starts INSTALLER /CurrentUser and prints, one line each:
 *
 *   page welcome             the first page, with its "Welcome to" title
 *   page licence BUTTON      the licence page and the caption (without
 *                            its access key's &) of its button
 *                            that goes on; the licence's text is written
 *                            to LICENCE_OUT in UTF-8, line ends as LF
 *   page components STATE    the components page, and the state of the one
 *                            component: checked or unchecked
 *   page finish RUN STATE    the last page: the caption of its run box and
 *                            whether it is ticked
 *   started                  the window "Vantrelle" opened once Finish was
 *                            pressed, which it then closes
 *
 * Pages with nothing to tell (the folder, the Start menu's folder) are
 * passed with Next. Each wait has a guard of 60 s against a hang, after
 * which the windows of the installer are listed. Exit status 0 once the
 * window has opened and closed, 1 otherwise. */
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <wchar.h>

#define GUARD_MS 60000

static DWORD installer;
static HANDLE installer_process;
static HWND main_window;

static BOOL CALLBACK topLevelOf(HWND w, LPARAM found)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t title[256];
    if (pid == installer && IsWindowVisible(w) && GetWindowTextW(w, title, 256) > 0
        && wcsstr(title, L" Setup")) {
        *(HWND*)found = w;
        return FALSE;
    }
    return TRUE;
}

/* A caption as it shows: without the & that marks its access key. */
static void shown(wchar_t* text)
{
    wchar_t* to = text;
    for (const wchar_t* from = text; *from; ++from)
        if (*from != L'&')
            *to++ = *from;
    *to = 0;
}

static void printUtf8(const char* before, const wchar_t* text)
{
    char bytes[1024];
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL))
        bytes[0] = 0;
    printf("%s%s\n", before, bytes);
    fflush(stdout);
}

static BOOL CALLBACK listChild(HWND w, LPARAM unused)
{
    (void)unused;
    wchar_t name[64], text[256];
    GetClassNameW(w, name, 64);
    SendMessageTimeoutW(w, WM_GETTEXT, 256, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, NULL);
    text[255] = 0;
    printf("  %p id %d %s ", (void*)w, GetDlgCtrlID(w), IsWindowVisible(w) ? "visible" : "hidden");
    printUtf8("", name);
    printUtf8("    ", text);
    return TRUE;
}

static int giveUp(const char* waitingFor)
{
    printf("FAIL: no %s within %d s; the installer's windows:\n", waitingFor, GUARD_MS / 1000);
    if (main_window)
        EnumChildWindows(main_window, listChild, 0);
    /* Left open, the installer would keep Wine, and so the test, waiting. */
    TerminateProcess(installer_process, 1);
    return 1;
}

/* The control of this class (a prefix) whose text holds `text` (NULL: any),
 * visible, anywhere in the installer's window. */
struct Search {
    const wchar_t* className;
    const wchar_t* text;
    HWND found;
};

static BOOL CALLBACK matchChild(HWND w, LPARAM param)
{
    struct Search* search = (struct Search*)param;
    wchar_t name[64], text[512];
    if (!IsWindowVisible(w) || !GetClassNameW(w, name, 64)
        || wcsncmp(name, search->className, wcslen(search->className)) != 0)
        return TRUE;
    if (search->text) {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(w, WM_GETTEXT, 512, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &length))
            return TRUE;
        text[511] = 0;
        shown(text);
        if (!wcsstr(text, search->text))
            return TRUE;
    }
    search->found = w;
    return FALSE;
}

static HWND waitForControl(const wchar_t* className, const wchar_t* text)
{
    const DWORD start = GetTickCount();
    for (;;) {
        struct Search search = {className, text, NULL};
        EnumChildWindows(main_window, matchChild, (LPARAM)&search);
        if (search.found)
            return search.found;
        if (GetTickCount() - start >= GUARD_MS)
            return NULL;
        Sleep(50);
    }
}

/* Next (or I Agree, Install, Finish), as a click on it. Each page is then
 * known by a control that only it has. */
static void next(void)
{
    PostMessageW(main_window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(main_window, IDOK));
}

static BOOL CALLBACK vantrelleWindow(HWND w, LPARAM found)
{
    wchar_t title[64];
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != installer && IsWindowVisible(w) && GetWindowTextW(w, title, 64) > 0
        && wcscmp(title, L"Vantrelle") == 0) {
        *(HWND*)found = w;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fputs("usage: installer_pages INSTALLER LICENCE_OUT\n", stderr);
        return 2;
    }
    setvbuf(stdout, NULL, _IONBF, 0); /* what it saw so far, also where it is stopped */
    wchar_t commandLine[1024];
    swprintf(commandLine, 1024, L"\"%ls\" /CurrentUser", argv[1]);
    STARTUPINFOW startup = {.cb = sizeof startup};
    PROCESS_INFORMATION process;
    if (!CreateProcessW(argv[1], commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        printf("FAIL: cannot start the installer: error %lu\n", GetLastError());
        return 1;
    }
    installer = process.dwProcessId;
    installer_process = process.hProcess;
    const DWORD start = GetTickCount();
    while (!main_window) {
        EnumWindows(topLevelOf, (LPARAM)&main_window);
        if (!main_window && GetTickCount() - start >= GUARD_MS)
            return giveUp("installer window");
        Sleep(50);
    }

    if (!waitForControl(L"Static", L"Welcome to"))
        return giveUp("welcome page");
    puts("page welcome");
    next();

    HWND licence = waitForControl(L"RichEdit", NULL);
    if (!licence)
        return giveUp("licence page");
    const DWORD_PTR length = (DWORD_PTR)SendMessageW(licence, WM_GETTEXTLENGTH, 0, 0);
    static wchar_t text[65536];
    if (length >= 65536)
        return giveUp("licence of a readable length");
    SendMessageW(licence, WM_GETTEXT, 65536, (LPARAM)text);
    static char bytes[4 * 65536];
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    FILE* out = _wfopen(argv[2], L"wb");
    for (int i = 0; out && i + 1 < size; ++i) {
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            continue;
        fputc(bytes[i] == '\r' ? '\n' : bytes[i], out);
    }
    if (!out || fclose(out) != 0)
        return giveUp("licence written out");
    wchar_t caption[64];
    GetWindowTextW(GetDlgItem(main_window, IDOK), caption, 64);
    shown(caption);
    printUtf8("page licence ", caption);
    next();

    /* The folder, with its Browse button, and the Start menu's folder, which
     * can be done without; then the components. */
    if (!waitForControl(L"Button", L"Browse"))
        return giveUp("folder page");
    next();
    if (!waitForControl(L"Button", L"Do not create shortcuts"))
        return giveUp("Start menu page");
    next();
    HWND tree = waitForControl(L"SysTreeView32", NULL);
    if (!tree)
        return giveUp("components page");
    const HTREEITEM item = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    const UINT state = (UINT)SendMessageW(tree, TVM_GETITEMSTATE, (WPARAM)item, TVIS_STATEIMAGEMASK);
    /* The components tree's state images: unchecked, checked, and so on. */
    printf("page components %s\n", (state >> 12) == 2 ? "checked" : "unchecked");
    fflush(stdout);

    /* Install, then the last page once the files are in. */
    next();
    HWND run = waitForControl(L"Button", L"Run ");
    if (!run)
        return giveUp("finish page with a run box");
    wchar_t runCaption[64];
    GetWindowTextW(run, runCaption, 64);
    shown(runCaption);
    const BOOL ticked = SendMessageW(run, BM_GETCHECK, 0, 0) == BST_CHECKED;
    char runBytes[128];
    if (!WideCharToMultiByte(CP_UTF8, 0, runCaption, -1, runBytes, sizeof runBytes, NULL, NULL))
        runBytes[0] = 0;
    printf("page finish %s %s\n", runBytes, ticked ? "ticked" : "unticked");
    fflush(stdout);
    next();

    HWND window = NULL;
    const DWORD finished = GetTickCount();
    while (!window) {
        EnumWindows(vantrelleWindow, (LPARAM)&window);
        if (!window && GetTickCount() - finished >= GUARD_MS) {
            puts("FAIL: no window Vantrelle opened once Finish was pressed");
            TerminateProcess(installer_process, 1);
            return 1;
        }
        Sleep(50);
    }
    puts("started");
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE program = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (program && WaitForSingleObject(program, GUARD_MS) != WAIT_OBJECT_0) {
        puts("FAIL: the window did not close");
        TerminateProcess(program, 1);
        return 1;
    }
    WaitForSingleObject(process.hProcess, GUARD_MS);
    return 0;
}
