/* Looks at the program's windows the way Windows itself sees them, from a
 * process of its own in the same Wine desktop: through the window manager's
 * answers of user32, never through the program.
 *
 *   win_probe find TITLE TIMEOUT_MS        wait for a visible top-level window
 *                                          with exactly this title; print its
 *                                          handle
 *   win_probe zoomed HWND                  exit status 0 when it is maximised
 *   win_probe client HWND                  print "X Y W H" of its client area
 *                                          on the screen
 *   win_probe workarea                     print "X Y W H" of the desktop's
 *                                          work area
 *   win_probe foreground HWND TIMEOUT_MS   wait until it is the foreground
 *                                          window
 *   win_probe close HWND TIMEOUT_MS        ask it to close, as its title bar's
 *                                          close button does, and wait until
 *                                          it is gone
 *   win_probe exitcode HWND TIMEOUT_MS     hold the window's process, print
 *                                          "watching", wait until it has
 *                                          ended and print its exit code as
 *                                          Windows keeps it
 *
 * HWND is a 0x-prefixed handle as find prints it. Exit status 0 on success,
 * 1 on a timeout or a missing window, 2 on bad usage. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static int usage(void)
{
    fputs("usage: win_probe find TITLE MS | zoomed|client HWND | workarea |"
          " foreground|close|exitcode HWND MS\n", stderr);
    return 2;
}

static HWND handle(const wchar_t* text) { return (HWND)(ULONG_PTR)wcstoull(text, NULL, 0); }

static int waitFor(BOOL (*done)(HWND, const wchar_t*), HWND w, const wchar_t* title, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (done(w, title))
            return 0;
        if (GetTickCount() - start >= ms)
            return 1;
        Sleep(20);
    }
}

static HWND found;

static BOOL CALLBACK matchTitle(HWND w, LPARAM title)
{
    wchar_t text[256];
    if (IsWindowVisible(w) && GetWindowTextW(w, text, 256) > 0 && wcscmp(text, (const wchar_t*)title) == 0) {
        found = w;
        return FALSE;
    }
    return TRUE;
}

static BOOL titled(HWND unused, const wchar_t* title)
{
    (void)unused;
    found = NULL;
    EnumWindows(matchTitle, (LPARAM)title);
    return found != NULL;
}

static BOOL gone(HWND w, const wchar_t* unused)
{
    (void)unused;
    return !IsWindow(w);
}

static BOOL inFront(HWND w, const wchar_t* unused)
{
    (void)unused;
    return GetForegroundWindow() == w;
}

/* The exit code of the window's process once it has ended, from a handle
 * taken while it ran. */
static int exitCode(HWND w, DWORD ms)
{
    DWORD id = 0;
    GetWindowThreadProcessId(w, &id);
    const HANDLE process =
        id ? OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id) : NULL;
    if (!process)
        return 1;
    puts("watching");
    fflush(stdout);
    DWORD code = 0;
    const BOOL ended =
        WaitForSingleObject(process, ms) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (!ended)
        return 1;
    printf("%lu\n", (unsigned long)code);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return usage();
    const wchar_t* what = argv[1];
    if (wcscmp(what, L"find") == 0 && argc == 4) {
        if (waitFor(titled, NULL, argv[2], (DWORD)wcstoul(argv[3], NULL, 10)) != 0)
            return 1;
        printf("0x%llx\n", (unsigned long long)(ULONG_PTR)found);
        return 0;
    }
    if (wcscmp(what, L"workarea") == 0 && argc == 2) {
        RECT r;
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
            return 1;
        printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (argc < 3)
        return usage();
    const HWND w = handle(argv[2]);
    if (!IsWindow(w))
        return 1;
    if (wcscmp(what, L"zoomed") == 0 && argc == 3)
        return IsZoomed(w) ? 0 : 1;
    if (wcscmp(what, L"client") == 0 && argc == 3) {
        RECT r;
        POINT origin = {0, 0};
        if (!GetClientRect(w, &r) || !ClientToScreen(w, &origin))
            return 1;
        printf("%ld %ld %ld %ld\n", origin.x, origin.y, r.right, r.bottom);
        return 0;
    }
    if (wcscmp(what, L"foreground") == 0 && argc == 4)
        return waitFor(inFront, w, NULL, (DWORD)wcstoul(argv[3], NULL, 10));
    if (wcscmp(what, L"exitcode") == 0 && argc == 4)
        return exitCode(w, (DWORD)wcstoul(argv[3], NULL, 10));
    if (wcscmp(what, L"close") == 0 && argc == 4) {
        PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        return waitFor(gone, w, NULL, (DWORD)wcstoul(argv[3], NULL, 10));
    }
    return usage();
}
