// Prints a program's version information as Windows reads it (Explorer's
// Properties page shows the same), a "name=value" line each:
//
//   version_info.exe PROGRAM
//
// FileVersion, ProductVersion, ProductName, CompanyName, OriginalFilename,
// FileDescription, and the fixed file version as four numbers.

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: version_info PROGRAM\n");
        return 2;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], &handle);
    void* data = size ? malloc(size) : NULL;
    if (!data || !GetFileVersionInfoW(argv[1], 0, size, data)) {
        fprintf(stderr, "version_info: no version information (error %lu)\n", GetLastError());
        return 1;
    }
    static const wchar_t* const names[] = {L"FileVersion", L"ProductVersion", L"ProductName",
                                           L"CompanyName", L"OriginalFilename",
                                           L"FileDescription"};
    for (size_t i = 0; i < sizeof names / sizeof *names; ++i) {
        wchar_t path[128];
        swprintf(path, sizeof path / sizeof *path, L"\\StringFileInfo\\040904B0\\%ls", names[i]);
        wchar_t* value = NULL;
        UINT length = 0;
        if (VerQueryValueW(data, path, (void**)&value, &length) && value)
            printf("%ls=%ls\n", names[i], value);
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    if (VerQueryValueW(data, L"\\", (void**)&fixed, &length) && fixed)
        printf("fixed=%u.%u.%u.%u\n", (unsigned)HIWORD(fixed->dwFileVersionMS),
               (unsigned)LOWORD(fixed->dwFileVersionMS), (unsigned)HIWORD(fixed->dwFileVersionLS),
               (unsigned)LOWORD(fixed->dwFileVersionLS));
    free(data);
    return 0;
}
