/* Preloaded into the program under test: as the process ends, copies
 * /proc/self/maps, every object mapped into it by then, to the file that
 * VANTRELLE_MAPS_FILE names. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((destructor)) static void copy_maps(void)
{
    const char* path = getenv("VANTRELLE_MAPS_FILE");
    if (!path)
        return;
    int in = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    int out = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    char buffer[4096];
    ssize_t n;
    while (in >= 0 && out >= 0 && (n = read(in, buffer, sizeof buffer)) > 0)
        if (write(out, buffer, (size_t)n) != n)
            break;
    if (in >= 0)
        close(in);
    if (out >= 0)
        close(out);
}
