/* Looks at and acts on the program's windows from outside, the way the
 * user's desktop does: through the window manager's lists and properties,
 * the restore request of a pager or title bar, and the pixels on the screen.
 *
 *   x_probe wm TIMEOUT_MS             wait until a window manager runs and
 *                                     answers requests
 *   x_probe find PID TITLE TIMEOUT_MS wait for a managed window of the process
 *                                     with exactly this title; print its id
 *   x_probe gone WINDOW TIMEOUT_MS    wait until the window is no longer managed
 *   x_probe focus WINDOW TIMEOUT_MS   wait until the window manager has made the
 *                                     window the active one and it has the
 *                                     keyboard focus
 *   x_probe state WINDOW              print its _NET_WM_STATE atoms, one a line
 *   x_probe transient WINDOW          print the window it is transient for
 *   x_probe restore WINDOW            ask the window manager to un-maximise it
 *   x_probe maximise WINDOW           ask the window manager to maximise it
 *   x_probe frame WINDOW              print "X Y W H" of its frame on the screen
 *   x_probe workarea                  print "X Y W H" of the desktop's work area
 *   x_probe ink WINDOW X Y W H        print how many pixels of this box of the
 *                                     client area are not cyan
 *   x_probe digest WINDOW             print the client area's size and a hash of
 *                                     its pixels
 *   x_probe blackink WINDOW X Y W H   print how many pixels of the box are
 *                                     nearly black, and how many are of an ink
 *                                     other than black on cyan
 *   x_probe tinted WINDOW X Y W H     print how many pixels of the box are not
 *                                     a shade of grey
 *   x_probe save WINDOW FILE [X Y W H] write the client area, or this box of
 *                                     it, to FILE as a PPM
 *   x_probe unfocus                   take the keyboard focus from every window
 *                                     until killed
 *
 * WINDOW is a decimal or 0x-prefixed window id. Exit status 0 on success, 1
 * on a timeout or a missing window or property, 2 on bad usage. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* dpy;

static int ignoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error; /* windows may go away while they are looked at */
    return 0;
}

static int usage(void)
{
    fputs("usage: x_probe wm MS | find PID TITLE MS | gone|focus WINDOW MS |\n"
          "       state|transient|restore|maximise|frame|digest WINDOW | workarea |\n"
          "       ink|blackink|tinted WINDOW X Y W H | save WINDOW FILE [X Y W H] | unfocus\n",
          stderr);
    return 2;
}

static Atom atom(const char* name) { return XInternAtom(dpy, name, False); }

/* A request about a window to the window manager: a client message of
 * four longs to the root window, as EWMH has clients send them. */
static void askWm(Window w, const char* type, long l0, long l1, long l2, long l3)
{
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom(type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
}

static long long nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static void pause20ms(void)
{
    const struct timespec t = {0, 20 * 1000 * 1000};
    nanosleep(&t, NULL);
}

/* A property's items (32-bit ones as longs); NULL when it is missing. */
static unsigned char* property(Window w, const char* name, Atom type, unsigned long* count)
{
    Atom actual;
    int format;
    unsigned long after;
    unsigned char* data = NULL;
    *count = 0;
    if (XGetWindowProperty(dpy, w, atom(name), 0, 1 << 16, False, type, &actual, &format, count,
                           &after, &data) != Success || !data || actual == None) {
        if (data)
            XFree(data);
        *count = 0;
        return NULL;
    }
    return data;
}

/* The first n CARDINALs of a property, or 0 when it is missing or short. */
static int cardinals(Window w, const char* name, long* out, unsigned long n)
{
    unsigned long count;
    long* data = (long*)property(w, name, XA_CARDINAL, &count);
    int ok = data && count >= n;
    for (unsigned long i = 0; ok && i < n; ++i)
        out[i] = data[i];
    if (data)
        XFree(data);
    return ok;
}

static int managed(Window w)
{
    unsigned long count;
    Window* clients = (Window*)property(DefaultRootWindow(dpy), "_NET_CLIENT_LIST", XA_WINDOW, &count);
    int found = 0;
    for (unsigned long i = 0; i < count && !found; ++i)
        found = clients[i] == w;
    if (clients)
        XFree(clients);
    return found;
}

/* What the waiting subcommands look for, and what they found. */
struct Query {
    long pid;
    const char* title;
    Window window;
};

/* Whether the window manager has taken the screen and handles events. It
 * names its check window on the root as soon as it has the screen, but only
 * handles events once its start-up is over. Openbox 3.6 reads the events
 * that arrive meanwhile into a queue of its own and then waits for the next
 * one: a window mapped in that moment is never managed, until some other
 * event comes. So the window manager is asked for the frame extents of a
 * window of the probe's own, unmapped, until it has answered; each request
 * is also the event that wakes it. */
static int wmRunning(struct Query* q)
{
    static Window asking = None;
    (void)q;
    unsigned long count;
    Window* check =
        (Window*)property(DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &count);
    int up = check && count == 1;
    if (check)
        XFree(check);
    if (!up)
        return 0;
    if (asking == None)
        asking = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    long extents[4];
    if (cardinals(asking, "_NET_FRAME_EXTENTS", extents, 4))
        return 1;
    askWm(asking, "_NET_REQUEST_FRAME_EXTENTS", 0, 0, 0, 0);
    return 0;
}

/* Sets q->window to the managed window of q->pid titled exactly q->title. */
static int titledWindowUp(struct Query* q)
{
    unsigned long count;
    Window* clients =
        (Window*)property(DefaultRootWindow(dpy), "_NET_CLIENT_LIST", XA_WINDOW, &count);
    q->window = None;
    for (unsigned long i = 0; i < count && q->window == None; ++i) {
        long ownPid;
        unsigned long length;
        char* name = (char*)property(clients[i], "_NET_WM_NAME", atom("UTF8_STRING"), &length);
        if (cardinals(clients[i], "_NET_WM_PID", &ownPid, 1) && ownPid == q->pid && name &&
            length == strlen(q->title) && memcmp(name, q->title, length) == 0)
            q->window = clients[i];
        if (name)
            XFree(name);
    }
    if (clients)
        XFree(clients);
    return q->window != None;
}

static int windowGone(struct Query* q) { return !managed(q->window); }

/* The window manager's active window, or None. */
static Window activeWindow(void)
{
    unsigned long count;
    Window* active =
        (Window*)property(DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW, &count);
    const Window w = active && count == 1 ? active[0] : None;
    if (active)
        XFree(active);
    return w;
}

/* Whether the window has the keyboard focus, and the window manager knows it
 * has: a client can take the X input focus for itself before the window
 * manager has handled it, and a key that the window manager acts on (its
 * close binding, say) then finds no focused window there. */
static int windowFocused(struct Query* q)
{
    Window focused;
    int revert;
    XGetInputFocus(dpy, &focused, &revert);
    return focused == q->window && activeWindow() == q->window;
}

/* 0 once the condition holds, 1 when the deadline passes first. */
static int waitFor(int (*condition)(struct Query*), struct Query* q, long long deadline)
{
    do {
        if (condition(q))
            return 0;
        pause20ms();
    } while (nowMs() < deadline);
    return 1;
}

static int state(Window w)
{
    unsigned long count;
    Atom* atoms = (Atom*)property(w, "_NET_WM_STATE", XA_ATOM, &count);
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(dpy, atoms[i]);
        if (name) {
            puts(name);
            XFree(name);
        }
    }
    if (atoms)
        XFree(atoms);
    return 0;
}

static int transient(Window w)
{
    Window owner = None;
    if (!XGetTransientForHint(dpy, w, &owner) || owner == None)
        return 1;
    printf("%lu\n", (unsigned long)owner);
    return 0;
}

/* How a pager or the title bar's button asks for a window's maximised state:
 * add is _NET_WM_STATE_ADD (1) or _REMOVE (0), and the last 2 says that the
 * user asked for it. */
static int maximised(Window w, long add)
{
    askWm(w, "_NET_WM_STATE", add, (long)atom("_NET_WM_STATE_MAXIMIZED_VERT"),
          (long)atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2);
    return 0;
}

static int frame(Window w)
{
    XWindowAttributes a;
    long e[4]; /* left, right, top, bottom */
    if (!XGetWindowAttributes(dpy, w, &a) || !cardinals(w, "_NET_FRAME_EXTENTS", e, 4))
        return 1;
    int x, y;
    Window child;
    XTranslateCoordinates(dpy, w, a.root, 0, 0, &x, &y, &child);
    printf("%ld %ld %ld %ld\n", x - e[0], y - e[2], a.width + e[0] + e[1], a.height + e[2] + e[3]);
    return 0;
}

static int workarea(void)
{
    long area[4];
    if (!cardinals(DefaultRootWindow(dpy), "_NET_WORKAREA", area, 4))
        return 1;
    printf("%ld %ld %ld %ld\n", area[0], area[1], area[2], area[3]);
    return 0;
}

/* The box of the window's client area as 0xRRGGBB values, row by row, in a
 * buffer the caller frees; NULL when the window or box cannot be read. A
 * width or height of 0 takes the window's. */
static unsigned long* pixels(Window w, int x, int y, int* width, int* height)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return NULL;
    if (*width == 0)
        *width = a.width - x;
    if (*height == 0)
        *height = a.height - y;
    if (*width <= 0 || *height <= 0)
        return NULL;
    XImage* image = XGetImage(dpy, w, x, y, (unsigned)*width, (unsigned)*height, AllPlanes, ZPixmap);
    if (!image)
        return NULL;
    unsigned long* rgb = malloc(sizeof *rgb * (size_t)*width * (size_t)*height);
    /* A true-colour pixel holds its colour in the visual's masks; any other
     * is looked up in the colour map, one request a pixel. */
    const int trueColour = a.visual->class == TrueColor && a.visual->red_mask == 0xff0000 &&
                           a.visual->green_mask == 0xff00 && a.visual->blue_mask == 0xff;
    if (rgb) {
        for (int j = 0; j < *height; ++j)
            for (int i = 0; i < *width; ++i) {
                XColor c;
                c.pixel = XGetPixel(image, i, j);
                if (trueColour) {
                    c.red = (unsigned short)((c.pixel >> 16 & 0xff) << 8);
                    c.green = (unsigned short)((c.pixel >> 8 & 0xff) << 8);
                    c.blue = (unsigned short)((c.pixel & 0xff) << 8);
                } else {
                    XQueryColor(dpy, a.colormap, &c);
                }
                rgb[(size_t)j * (size_t)*width + (size_t)i] =
                    (unsigned long)(c.red >> 8) << 16 | (unsigned long)(c.green >> 8) << 8 | c.blue >> 8;
            }
    }
    XDestroyImage(image);
    return rgb;
}

static int ink(Window w, int x, int y, int width, int height)
{
    unsigned long* rgb = pixels(w, x, y, &width, &height);
    if (!rgb)
        return 1;
    long count = 0;
    for (long i = 0; i < (long)width * height; ++i)
        if (rgb[i] != 0x00ffff)
            ++count;
    free(rgb);
    printf("%ld\n", count);
    return 0;
}

/* "WIDTHxHEIGHT HASH": the client area's size and a hash (64-bit FNV-1a) of
 * its pixels, equal for two windows that show the same. */
static int digest(Window w)
{
    int width = 0, height = 0;
    unsigned long* rgb = pixels(w, 0, 0, &width, &height);
    if (!rgb)
        return 1;
    unsigned long long hash = 14695981039346656037ULL;
    for (long i = 0; i < (long)width * height; ++i)
        for (int shift = 16; shift >= 0; shift -= 8) {
            hash ^= (rgb[i] >> shift) & 0xff;
            hash *= 1099511628211ULL;
        }
    free(rgb);
    printf("%dx%d %016llx\n", width, height, hash);
    return 0;
}

/* "dark=D other=O" for a box on the cyan background: D pixels are nearly
 * black, and O are neither cyan nor a shade between cyan and black (no red,
 * as much green as blue), as a lighter or coloured ink would be. */
static int blackInk(Window w, int x, int y, int width, int height)
{
    unsigned long* rgb = pixels(w, x, y, &width, &height);
    if (!rgb)
        return 1;
    long dark = 0, other = 0;
    for (long i = 0; i < (long)width * height; ++i) {
        const int r = (int)(rgb[i] >> 16 & 0xff), g = (int)(rgb[i] >> 8 & 0xff), b = (int)(rgb[i] & 0xff);
        if (r < 64 && g < 64 && b < 64)
            ++dark;
        if (r > 8 || abs(g - b) > 8)
            ++other;
    }
    free(rgb);
    printf("dark=%ld other=%ld\n", dark, other);
    return 0;
}

/* How many pixels of the box have a colour: on a grey button face, with
 * its caption in black and greys, that is the focus frame, which the style
 * draws in the highlight's blue. */
static int tinted(Window w, int x, int y, int width, int height)
{
    unsigned long* rgb = pixels(w, x, y, &width, &height);
    if (!rgb)
        return 1;
    long count = 0;
    for (long i = 0; i < (long)width * height; ++i) {
        const unsigned long r = rgb[i] >> 16 & 0xff, g = rgb[i] >> 8 & 0xff, b = rgb[i] & 0xff;
        if (r != g || g != b)
            ++count;
    }
    free(rgb);
    printf("%ld\n", count);
    return 0;
}

/* The box of the client area as a binary PPM, the simplest file any image
 * reader reads. */
static int save(Window w, const char* path, int x, int y, int width, int height)
{
    unsigned long* rgb = pixels(w, x, y, &width, &height);
    if (!rgb)
        return 1;
    FILE* file = fopen(path, "wb");
    int status = file ? 0 : 1;
    if (file) {
        fprintf(file, "P6\n%d %d\n255\n", width, height);
        for (long i = 0; i < (long)width * height; ++i) {
            const unsigned char c[3] = {(unsigned char)(rgb[i] >> 16), (unsigned char)(rgb[i] >> 8),
                                        (unsigned char)rgb[i]};
            fwrite(c, 1, 3, file);
        }
        status = fclose(file) == 0 ? 0 : 1;
    }
    free(rgb);
    return status;
}

/* Takes the keyboard from the program's window, as another window in front
 * would: into a window of its own, off the screen and unmanaged, so that no
 * window manager gives the focus back. Prints "unfocused" once the server
 * has done it, and keeps the window, and with it the focus, until killed. */
static int unfocus(void)
{
    XSetWindowAttributes attributes;
    attributes.override_redirect = True;
    const Window w = XCreateWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XSelectInput(dpy, w, StructureNotifyMask | FocusChangeMask);
    XMapWindow(dpy, w);
    XEvent event;
    do
        XNextEvent(dpy, &event);
    while (event.type != MapNotify);
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    do
        XNextEvent(dpy, &event);
    while (event.type != FocusIn);
    printf("unfocused\n");
    fflush(stdout);
    while (XNextEvent(dpy, &event) == 0)
        ;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fputs("x_probe: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const char* what = argv[1];
    const Window w = argc >= 3 ? (Window)strtoul(argv[2], NULL, 0) : None;
    const long long deadline = nowMs() + atoll(argv[argc - 1]);
    struct Query q = {0, "", w};
    int status;
    if (strcmp(what, "wm") == 0 && argc == 3) {
        status = waitFor(wmRunning, &q, deadline);
    } else if (strcmp(what, "find") == 0 && argc == 5) {
        q.pid = atol(argv[2]);
        q.title = argv[3];
        status = waitFor(titledWindowUp, &q, deadline);
        if (status == 0)
            printf("%lu\n", (unsigned long)q.window);
    } else if (strcmp(what, "gone") == 0 && argc == 4) {
        status = waitFor(windowGone, &q, deadline);
    } else if (strcmp(what, "focus") == 0 && argc == 4) {
        status = waitFor(windowFocused, &q, deadline);
        if (status != 0) {
            Window focused;
            int revert;
            XGetInputFocus(dpy, &focused, &revert);
            fprintf(stderr,
                    "x_probe: the keyboard focus is on 0x%lx and the window manager's active "
                    "window is 0x%lx, not 0x%lx\n",
                    (unsigned long)focused, (unsigned long)activeWindow(), (unsigned long)w);
        }
    } else if (strcmp(what, "state") == 0 && argc == 3) {
        status = state(w);
    } else if (strcmp(what, "transient") == 0 && argc == 3) {
        status = transient(w);
    } else if (strcmp(what, "restore") == 0 && argc == 3) {
        status = maximised(w, 0);
    } else if (strcmp(what, "maximise") == 0 && argc == 3) {
        status = maximised(w, 1);
    } else if (strcmp(what, "frame") == 0 && argc == 3) {
        status = frame(w);
    } else if (strcmp(what, "workarea") == 0 && argc == 2) {
        status = workarea();
    } else if (strcmp(what, "ink") == 0 && argc == 7) {
        status = ink(w, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    } else if (strcmp(what, "digest") == 0 && argc == 3) {
        status = digest(w);
    } else if (strcmp(what, "blackink") == 0 && argc == 7) {
        status = blackInk(w, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    } else if (strcmp(what, "tinted") == 0 && argc == 7) {
        status = tinted(w, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    } else if (strcmp(what, "save") == 0 && argc == 4) {
        status = save(w, argv[3], 0, 0, 0, 0);
    } else if (strcmp(what, "save") == 0 && argc == 8) {
        status = save(w, argv[3], atoi(argv[4]), atoi(argv[5]), atoi(argv[6]), atoi(argv[7]));
    } else if (strcmp(what, "unfocus") == 0 && argc == 2) {
        status = unfocus();
    } else {
        status = usage();
    }
    XCloseDisplay(dpy);
    return status;
}
