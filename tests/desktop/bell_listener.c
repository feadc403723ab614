/* Waits for the X server to ring the keyboard bell, whoever asks for it.
 *
 *   bell_listener TIMEOUT_MS
 *
 * Prints "ready" once it listens, then "bell" for the first bell, and exits
 * with status 0. Without a bell it exits with status 1 after TIMEOUT_MS, or
 * as soon as it gets SIGUSR1: it then first makes a round trip to the server,
 * so that every bell the server rang before the signal still counts. Exit
 * status 2 means it could not listen at all. */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/select.h>
#include <time.h>

static volatile sig_atomic_t stopRequested = 0;

static void requestStop(int signal)
{
    (void)signal;
    stopRequested = 1;
}

static long long nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* 1 when a bell is among the events already received. */
static int bellPending(Display* dpy, int xkbEvent)
{
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == xkbEvent && ((XkbAnyEvent*)&e)->xkb_type == XkbBellNotify)
            return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fputs("usage: bell_listener TIMEOUT_MS\n", stderr);
        return 2;
    }
    const long long deadline = nowMs() + atoll(argv[1]);

    int xkbEvent, xkbError, major = XkbMajorVersion, minor = XkbMinorVersion, reason;
    Display* dpy = XkbOpenDisplay(NULL, &xkbEvent, &xkbError, &major, &minor, &reason);
    if (!dpy) {
        fprintf(stderr, "bell_listener: no display with the keyboard extension (%d)\n", reason);
        return 2;
    }
    if (!XkbSelectEvents(dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        fputs("bell_listener: cannot select bell events\n", stderr);
        return 2;
    }
    struct sigaction action = {0};
    action.sa_handler = requestStop;
    sigaction(SIGUSR1, &action, NULL);
    XSync(dpy, False);
    puts("ready");
    fflush(stdout);

    int rang = 0;
    while (!rang) {
        if (bellPending(dpy, xkbEvent)) {
            rang = 1;
            break;
        }
        if (stopRequested) {
            XSync(dpy, False);
            rang = bellPending(dpy, xkbEvent);
            break;
        }
        const long long left = deadline - nowMs();
        if (left <= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        struct timeval wait = {0, (left < 50 ? left : 50) * 1000};
        if (select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &wait) < 0 && errno != EINTR)
            break;
    }
    if (rang)
        puts("bell");
    XCloseDisplay(dpy);
    return rang ? 0 : 1;
}
