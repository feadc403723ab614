/* Starts a program and watches it from the X server's side: how long from the
 * exec until its top-level window is mapped, and until that window's first
 * frame is painted and has settled; then, after the program has been idle for
 * a while, its peak resident memory. Then it ends the program (SIGTERM).
 *
 *   first_frame [-c RRGGBB] [-q QUIET_MS] [-i IDLE_MS] [-t TIMEOUT_MS] [-l TEXT]
 *               PROGRAM [ARGUMENT...]
 *
 * The window is the first one mapped whose _NET_WM_PID is the program's
 * (under a window manager, the client inside the mapped frame). A client that
 * sets no _NET_WM_PID (an Xt program such as xcalc) is taken by its WM_CLASS:
 * on a display of its own nothing else maps a window with one.
 *
 * The frame has settled once nothing has been drawn into the window for
 * QUIET_MS (300 unless told); the settled time is that of the last drawing
 * before the quiet, as the X server reports it through the DAMAGE extension.
 * This serves every program alike, whether it puts its frame in one image
 * (Qt) or draws widget by widget as the exposures come (Xt). With -c the
 * window also counts as painted only once the pixel three pixels in from its
 * bottom-right corner has that colour (a Qt program's background, drawn in
 * the same flush as the rest of its first frame); painted_ms is then when it
 * did, and -1 without -c.
 *
 * Prints one line:
 *   "mapped_ms=M painted_ms=P settled_ms=S peak_kb=K rss_kb=R loaded=L"
 * where peak_kb is VmHWM and rss_kb VmRSS from /proc after the idle time, and
 * L is 1 if a file mapped into the program then has TEXT in its path (-l, say
 * "libgtk-3" to see whether a desktop theme pulled GTK in), 0 if none has,
 * and -1 without -l
 * (500 ms unless told; with -i 0 the program is ended as soon as its frame
 * has settled, which is how an instruction count under callgrind is cut).
 * Exit status 0 on success, 1 on failure or timeout (10 s unless told), 2 on
 * bad usage. */
#define _POSIX_C_SOURCE 200809L

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/damageproto.h>
#include <X11/extensions/damagewire.h>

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

/* DAMAGE without its client library: two requests and one event, spoken
 * through Xlib's own request buffer. The event reaches the queue as an
 * XExposeEvent of type damage_event carrying the damaged rectangle in root
 * coordinates. */
static int damage_event = -1;

static Bool damage_to_event(Display* dpy, XEvent* re, xEvent* wire)
{
    const xDamageNotifyEvent* d = (const xDamageNotifyEvent*)wire;
    memset(re, 0, sizeof *re);
    re->xexpose.type = d->type & 0x7f;
    re->xexpose.serial = _XSetLastRequestRead(dpy, (xGenericReply*)wire);
    re->xexpose.display = dpy;
    re->xexpose.window = d->drawable;
    re->xexpose.x = d->area.x;
    re->xexpose.y = d->area.y;
    re->xexpose.width = d->area.width;
    re->xexpose.height = d->area.height;
    return True;
}

/* Reports every drawing on the root window and its inferiors; 0 if the
 * server has no DAMAGE. */
static int watch_damage(Display* dpy, Window root)
{
    int opcode, event_base, error_base;
    if (!XQueryExtension(dpy, DAMAGE_NAME, &opcode, &event_base, &error_base))
        return 0;
    damage_event = event_base + XDamageNotify;
    XESetWireToEvent(dpy, damage_event, damage_to_event);

    LockDisplay(dpy);
    xDamageQueryVersionReq* version;
    GetReq(DamageQueryVersion, version);
    version->reqType = (CARD8)opcode;
    version->damageReqType = X_DamageQueryVersion;
    version->majorVersion = 1;
    version->minorVersion = 1;
    xDamageQueryVersionReply reply;
    const int answered = _XReply(dpy, (xReply*)&reply, 0, xTrue);
    if (answered) {
        xDamageCreateReq* create;
        GetReq(DamageCreate, create);
        create->reqType = (CARD8)opcode;
        create->damageReqType = X_DamageCreate;
        create->damage = (CARD32)XAllocID(dpy);
        create->drawable = (CARD32)root;
        create->level = XDamageReportRawRectangles;
    }
    UnlockDisplay(dpy);
    SyncHandle();
    return answered;
}

static long cardinal(Display* dpy, Window w, Atom property)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long value = -1;
    if (XGetWindowProperty(dpy, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success && data && format == 32 && count == 1)
        value = ((long*)data)[0];
    if (data)
        XFree(data);
    return value;
}

/* Whether w is the program's window: its _NET_WM_PID is pid, or it has a
 * WM_CLASS and no _NET_WM_PID at all. */
static int is_client(Display* dpy, Window w, long pid)
{
    static Atom pid_atom = None;
    if (pid_atom == None)
        pid_atom = XInternAtom(dpy, "_NET_WM_PID", False);
    const long owner = cardinal(dpy, w, pid_atom);
    if (owner >= 0)
        return owner == pid;
    XClassHint hint = {NULL, NULL};
    if (!XGetClassHint(dpy, w, &hint))
        return 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return 1;
}

/* The window, or a window below it, that belongs to pid; None if there is none. */
static Window find_client(Display* dpy, Window w, long pid, int depth)
{
    if (is_client(dpy, w, pid))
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

/* Where w lies on the screen. */
static XRectangle screen_box(Display* dpy, Window w)
{
    XRectangle box = {0, 0, 0, 0};
    XWindowAttributes a;
    int x, y;
    Window child;
    if (XGetWindowAttributes(dpy, w, &a) &&
        XTranslateCoordinates(dpy, w, a.root, 0, 0, &x, &y, &child)) {
        box.x = (short)x;
        box.y = (short)y;
        box.width = (unsigned short)a.width;
        box.height = (unsigned short)a.height;
    }
    return box;
}

static int overlaps(XRectangle box, int x, int y, int width, int height)
{
    return width > 0 && height > 0 && x < box.x + box.width && box.x < x + width &&
           y < box.y + box.height && box.y < y + height;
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

static FILE* open_proc(pid_t pid, const char* name)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, name);
    return fopen(path, "r");
}

/* A value in kB from /proc/PID/status, or -1. */
static long status_kb(pid_t pid, const char* key)
{
    FILE* f = open_proc(pid, "status");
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

/* Whether a file whose path contains text is mapped into the process. */
static int maps_file(pid_t pid, const char* text)
{
    FILE* f = open_proc(pid, "maps");
    if (!f)
        return -1;
    char line[4096];
    int found = 0;
    while (!found && fgets(line, sizeof line, f))
        found = strstr(line, text) != NULL;
    fclose(f);
    return found;
}

static int usage(void)
{
    fputs("usage: first_frame [-c RRGGBB] [-q QUIET_MS] [-i IDLE_MS] [-t TIMEOUT_MS] [-l TEXT] "
          "PROGRAM [ARGUMENT...]\n",
          stderr);
    return 2;
}

int main(int argc, char* argv[])
{
    unsigned long rgb = 0;
    int by_colour = 0;
    double quiet = 300, idle = 500, timeout = 10000;
    const char* library = NULL;
    int opt;
    while ((opt = getopt(argc, argv, "+c:q:i:t:l:")) != -1) {
        switch (opt) {
        case 'c': rgb = strtoul(optarg, NULL, 16); by_colour = 1; break;
        case 'q': quiet = atof(optarg); break;
        case 'i': idle = atof(optarg); break;
        case 't': timeout = atof(optarg); break;
        case 'l': library = optarg; break;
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
    if (!watch_damage(dpy, root)) {
        fputs("first_frame: the X server has no DAMAGE extension\n", stderr);
        return 1;
    }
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

    double mapped = -1, shown = -1, drawn = -1;
    Window client = None;
    XRectangle box = {0, 0, 0, 0};
    int status = 0, exited = 0, failed = 0;
    for (;;) {
        const double now = now_ms();
        if (drawn >= 0 && (!by_colour || shown >= 0) && now - start - drawn >= quiet)
            break;
        if (now - start > timeout) {
            fputs("first_frame: timed out\n", stderr);
            failed = 1;
            break;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fputs("first_frame: the program ended before its first frame settled\n", stderr);
            exited = failed = 1;
            break;
        }
        if (!XPending(dpy)) {
            /* Until the colour shows, look at the pixel four times a
             * millisecond; after it, only the drawing matters. */
            if (client != None && by_colour && shown < 0) {
                if (painted(dpy, client, rgb))
                    shown = now_ms() - start;
                else
                    sleep_ms(0.25);
                continue;
            }
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 5);
            continue;
        }
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (client == None && e.type == MapNotify && e.xmap.event == root) {
                client = find_client(dpy, e.xmap.window, pid, 2);
                if (client != None) {
                    mapped = now_ms() - start;
                    box = screen_box(dpy, client);
                }
            } else if (client != None && e.type == ConfigureNotify) {
                box = screen_box(dpy, client);
            } else if (client != None && e.type == damage_event &&
                       overlaps(box, e.xexpose.x, e.xexpose.y, e.xexpose.width,
                                e.xexpose.height)) {
                drawn = now_ms() - start;
            }
        }
    }

    long peak = -1, rss = -1;
    int loaded = -1;
    if (!failed) {
        sleep_ms(idle);
        peak = status_kb(pid, "VmHWM");
        rss = status_kb(pid, "VmRSS");
        if (library)
            loaded = maps_file(pid, library);
    }
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    XCloseDisplay(dpy);
    if (failed)
        return 1;
    printf("mapped_ms=%.2f painted_ms=%.2f settled_ms=%.2f peak_kb=%ld rss_kb=%ld loaded=%d\n",
           mapped, shown, drawn, peak, rss, loaded);
    return 0;
}
