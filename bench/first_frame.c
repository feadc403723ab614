/* Starts a program and watches it from the X server's side: how long from the
 * exec until its top-level window is mapped, and until that window shows its
 * first painted frame; then, after the program has been idle for a while, its
 * peak resident memory. Then it ends the program.
 *
 *   first_frame [-c RRGGBB] [-i IDLE_MS] [-t TIMEOUT_MS] PROGRAM [ARGUMENT...]
 *
 * The window is the first one mapped whose _NET_WM_PID is the program's
 * (under a window manager, the client inside the mapped frame). It counts as
 * painted once the pixel three pixels in from its bottom-right corner has the
 * colour -c (cyan, 00ffff, unless told): the window's background, which the
 * program draws in the same flush as everything else in its first frame.
 *
 * Prints one line: "mapped_ms=M painted_ms=P peak_kb=K rss_kb=R", where
 * peak_kb is VmHWM and rss_kb VmRSS from /proc after the idle time (500 ms
 * unless told). Exit status 0 on success, 1 on failure or timeout (10 s
 * unless told), 2 on bad usage. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static void sleep_ms(double ms)
{
    struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (double)(time_t)(ms / 1e3) * 1e3) * 1e6)};
    nanosleep(&t, NULL);
}

/* Windows come and go under us: a failed request is an answer, not an end. */
static int ignore_errors(Display* dpy, XErrorEvent* e)
{
    (void)dpy;
    (void)e;
    return 0;
}

static long window_pid(Display* dpy, Window w)
{
    static Atom pid_atom = None;
    if (pid_atom == None)
        pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success && data && format == 32 && count == 1)
        pid = ((long*)data)[0];
    if (data)
        XFree(data);
    return pid;
}

/* The window, or a window below it, that belongs to pid; None if there is none. */
static Window find_client(Display* dpy, Window w, long pid, int depth)
{
    if (window_pid(dpy, w) == pid)
        return w;
    if (depth == 0)
        return None;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = None;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && found == None; ++i)
            found = find_client(dpy, children[i], pid, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

static unsigned long channel(unsigned long value, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    /* value is 0..255; scale it to the width of the mask */
    return ((value * mask + 127) / 255) << shift;
}

static int painted(Display* dpy, Window w, unsigned long rgb)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.width < 4 ||
        a.height < 4)
        return 0;
    XImage* image = XGetImage(dpy, w, a.width - 3, a.height - 3, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const Visual* v = a.visual;
    const unsigned long want = channel((rgb >> 16) & 0xff, v->red_mask) |
                               channel((rgb >> 8) & 0xff, v->green_mask) |
                               channel(rgb & 0xff, v->blue_mask);
    const unsigned long mask = v->red_mask | v->green_mask | v->blue_mask;
    const int match = (XGetPixel(image, 0, 0) & mask) == want;
    XDestroyImage(image);
    return match;
}

/* A value in kB from /proc/PID/status, or -1. */
static long status_kb(pid_t pid, const char* key)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = strtol(line + n + 1, NULL, 10);
            break;
        }
    fclose(f);
    return kb;
}

static int usage(void)
{
    fputs("usage: first_frame [-c RRGGBB] [-i IDLE_MS] [-t TIMEOUT_MS] PROGRAM [ARGUMENT...]\n",
          stderr);
    return 2;
}

int main(int argc, char* argv[])
{
    unsigned long rgb = 0x00ffff;
    double idle = 500, timeout = 10000;
    int opt;
    while ((opt = getopt(argc, argv, "+c:i:t:")) != -1) {
        switch (opt) {
        case 'c': rgb = strtoul(optarg, NULL, 16); break;
        case 'i': idle = atof(optarg); break;
        case 't': timeout = atof(optarg); break;
        default: return usage();
        }
    }
    if (optind >= argc)
        return usage();

    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fputs("first_frame: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("first_frame: fork");
        return 1;
    }
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        perror("first_frame: exec");
        _exit(127);
    }

    double mapped = -1, shown = -1;
    Window client = None;
    int status = 0, exited = 0, failed = 0;
    while (shown < 0) {
        if (now_ms() - start > timeout) {
            fputs("first_frame: timed out\n", stderr);
            failed = 1;
            break;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fputs("first_frame: the program ended before it showed a window\n", stderr);
            exited = failed = 1;
            break;
        }
        if (client == None) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            if (!XPending(dpy))
                poll(&p, 1, 5);
            while (client == None && XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
                if (e.type == MapNotify && e.xmap.event == root)
                    client = find_client(dpy, e.xmap.window, pid, 2);
            }
            if (client != None)
                mapped = now_ms() - start;
            continue;
        }
        if (painted(dpy, client, rgb))
            shown = now_ms() - start;
        else
            sleep_ms(0.25);
    }

    long peak = -1, rss = -1;
    if (!failed) {
        sleep_ms(idle);
        peak = status_kb(pid, "VmHWM");
        rss = status_kb(pid, "VmRSS");
    }
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(dpy);
    if (failed)
        return 1;
    printf("mapped_ms=%.2f painted_ms=%.2f peak_kb=%ld rss_kb=%ld\n", mapped, shown, peak, rss);
    return 0;
}
