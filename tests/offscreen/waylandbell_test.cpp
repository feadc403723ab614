// The compositor's bell where the connection cannot carry it: no event
// queue to be had, or a compositor that hangs up at once. Neither gives a
// bell, and neither may bring the program down.

#include "window/waylandbell.h"

#include <gtest/gtest.h>
#include <wayland-client.h>

#include <cerrno>

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool queuesFail = false;

} // namespace

// libwayland's own, except where a test makes it fail as it does when memory
// runs out: this program's calls reach this definition, not the library's.
extern "C" wl_event_queue* wl_display_create_queue(wl_display* display)
{
    if (queuesFail)
        return nullptr;
    using Create = wl_event_queue* (*)(wl_display*);
    static const auto library =
        reinterpret_cast<Create>(dlsym(RTLD_NEXT, "wl_display_create_queue"));
    return library(display);
}

namespace {

// A client connection whose compositor is the other end of a socket pair,
// held by the test: it answers nothing.
struct Connection {
    int compositor = -1;
    wl_display* display = nullptr;

    Connection()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        compositor = ends[0];
        display = wl_display_connect_to_fd(ends[1]); // owns that end
    }
    ~Connection()
    {
        if (display)
            wl_display_disconnect(display);
        if (compositor >= 0)
            close(compositor);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Whether the client has written anything to the compositor.
    bool compositorGotRequests() const
    {
        char byte;
        return recv(compositor, &byte, 1, MSG_DONTWAIT | MSG_PEEK) > 0;
    }
};

TEST(WaylandBellTest, NoEventQueueNoBellAndNothingAsked)
{
    Connection connection;
    ASSERT_NE(connection.display, nullptr);
    queuesFail = true;
    const auto bell = vantrelle::WaylandBell::bind(connection.display);
    queuesFail = false;
    EXPECT_EQ(bell, nullptr);
    wl_display_flush(connection.display);
    EXPECT_FALSE(connection.compositorGotRequests());
}

TEST(WaylandBellTest, CompositorThatHangsUpGivesNoBell)
{
    Connection connection;
    ASSERT_NE(connection.display, nullptr);
    close(connection.compositor);
    connection.compositor = -1;
    EXPECT_EQ(vantrelle::WaylandBell::bind(connection.display), nullptr);
    EXPECT_NE(wl_display_get_error(connection.display), 0);
}

} // namespace
