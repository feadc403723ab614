#include "bell.h"

#include <QApplication>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformnativeinterface.h>
#endif

// The generated headers: the interfaces and their requests' numbers. Their
// inline functions, which call libwayland-client, are not used (see below).
#include "gtk-shell-client-protocol.h"
#include "xdg-system-bell-v1-client-protocol.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace vantrelle {

namespace {

/// The connection to the Wayland compositor that Qt holds, or null when Qt
/// runs on anything else (X11, offscreen).
wl_display* qtWaylandDisplay()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.5 made the connection public; Qt 6.4 gives it only through its
    // private platform interface.
    if (auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
        return wayland->display();
    return nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
#endif
}

/// libwayland-client, as Qt's Wayland plugin has loaded it. The program is
/// not linked with it: loading it and libffi at every start would cost an
/// X11 start 1 to 2 million instructions (over 1 %) for a bell only Wayland
/// needs. Where Qt runs on Wayland the library is in the process
/// already, and its functions are taken from there.
struct WaylandClient {
    decltype(&wl_display_create_queue) createQueue = nullptr;
    decltype(&wl_event_queue_destroy) destroyQueue = nullptr;
    decltype(&wl_proxy_create_wrapper) createWrapper = nullptr;
    decltype(&wl_proxy_wrapper_destroy) destroyWrapper = nullptr;
    decltype(&wl_proxy_set_queue) setQueue = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_marshal_array_flags) marshal = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_proxy_destroy) destroyProxy = nullptr;
    decltype(&wl_display_roundtrip_queue) roundtrip = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    const wl_interface* registryInterface = nullptr;

    /// The library's functions, or false when it is not loaded.
    bool lookUp()
    {
        void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return false;
        bool found = true;
        auto take = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                dlsym(library, name));
            found = found && function;
        };
        take(createQueue, "wl_display_create_queue");
        take(destroyQueue, "wl_event_queue_destroy");
        take(createWrapper, "wl_proxy_create_wrapper");
        take(destroyWrapper, "wl_proxy_wrapper_destroy");
        take(setQueue, "wl_proxy_set_queue");
        take(version, "wl_proxy_get_version");
        take(marshal, "wl_proxy_marshal_array_flags");
        take(addListener, "wl_proxy_add_listener");
        take(destroyProxy, "wl_proxy_destroy");
        take(roundtrip, "wl_display_roundtrip_queue");
        take(flush, "wl_display_flush");
        take(registryInterface, "wl_registry_interface");
        // Qt holds the library as long as the connection; this look-up
        // needs no hold of its own.
        dlclose(library);
        return found;
    }

    /// Sends a request with these arguments; a request that creates an
    /// object gives the new object's interface and version, and gets it.
    wl_proxy* send(void* proxy, uint32_t opcode, std::initializer_list<wl_argument> arguments,
                   const wl_interface* created = nullptr, uint32_t createdVersion = 0,
                   uint32_t flags = 0) const
    {
        std::array<wl_argument, 4> args{};
        std::copy(arguments.begin(), arguments.end(), args.begin());
        auto* sender = static_cast<wl_proxy*>(proxy);
        return marshal(sender, opcode, created, created ? createdVersion : version(sender), flags,
                       args.data());
    }
};

/// The compositor's globals that ring a bell, by their names in its registry.
struct BellGlobals {
    uint32_t systemBell = 0;
    uint32_t gtkShell = 0;
};

void onGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<BellGlobals*>(data);
    if (std::strcmp(interface, xdg_system_bell_v1_interface.name) == 0)
        globals->systemBell = name;
    else if (std::strcmp(interface, gtk_shell1_interface.name) == 0)
        globals->gtkShell = name;
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registryListener{onGlobal, onGlobalRemove};

wl_argument uintArgument(uint32_t u)
{
    wl_argument a{};
    a.u = u;
    return a;
}

wl_argument stringArgument(const char* s)
{
    wl_argument a{};
    a.s = s;
    return a;
}

/// No object: for a new object's place, and for "no surface".
wl_argument noObject()
{
    wl_argument a{};
    a.o = nullptr;
    return a;
}

} // namespace

/// The compositor's bell, bound on a queue of the program's own: Qt's
/// queue and its dispatching are never touched, and nothing this binding
/// receives reaches Qt.
class Bell::WaylandBell {
public:
    /// The bell the compositor offers on the display, or null when it offers
    /// none or the connection fails.
    static std::unique_ptr<WaylandBell> bind(wl_display* display)
    {
        WaylandClient client;
        if (!client.lookUp())
            return nullptr;
        std::unique_ptr<WaylandBell> bell(new WaylandBell(client, display));
        // The registry is made through a wrapper whose queue is ours, so
        // that its first events cannot land on Qt's queue.
        void* wrapper = client.createWrapper(display);
        if (!wrapper)
            return nullptr;
        client.setQueue(static_cast<wl_proxy*>(wrapper), bell->m_queue);
        wl_proxy* registry = client.send(wrapper, WL_DISPLAY_GET_REGISTRY, {noObject()},
                                         client.registryInterface,
                                         client.version(static_cast<wl_proxy*>(wrapper)));
        client.destroyWrapper(wrapper);
        if (!registry)
            return nullptr;
        BellGlobals globals;
        client.addListener(registry,
                           reinterpret_cast<void (**)(void)>(
                               const_cast<wl_registry_listener*>(&registryListener)),
                           &globals);
        if (client.roundtrip(display, bell->m_queue) >= 0) {
            // Version 1 of either has the request.
            auto bindGlobal = [&](uint32_t name, const wl_interface& interface) {
                return client.send(registry, WL_REGISTRY_BIND,
                                   {uintArgument(name), stringArgument(interface.name),
                                    uintArgument(1), noObject()},
                                   &interface, 1);
            };
            if (globals.systemBell != 0)
                bell->m_systemBell = bindGlobal(globals.systemBell, xdg_system_bell_v1_interface);
            else if (globals.gtkShell != 0)
                bell->m_gtkShell = bindGlobal(globals.gtkShell, gtk_shell1_interface);
        }
        client.destroyProxy(registry);
        if (!bell->m_systemBell && !bell->m_gtkShell)
            return nullptr;
        return bell;
    }

    ~WaylandBell()
    {
        if (m_systemBell)
            m_client.send(m_systemBell, XDG_SYSTEM_BELL_V1_DESTROY, {}, nullptr, 0,
                          WL_MARSHAL_FLAG_DESTROY);
        if (m_gtkShell)
            m_client.destroyProxy(m_gtkShell);
        m_client.destroyQueue(m_queue);
    }

    WaylandBell(const WaylandBell&) = delete;
    WaylandBell& operator=(const WaylandBell&) = delete;

    void ring()
    {
        // No surface: the bell is the desktop's, not tied to the window.
        if (m_systemBell)
            m_client.send(m_systemBell, XDG_SYSTEM_BELL_V1_RING, {noObject()});
        else
            m_client.send(m_gtkShell, GTK_SHELL1_SYSTEM_BELL, {noObject()});
        // Now, not when Qt next writes to the compositor.
        m_client.flush(m_display);
    }

private:
    WaylandBell(const WaylandClient& client, wl_display* display)
        : m_client(client), m_display(display), m_queue(client.createQueue(display))
    {
    }

    WaylandClient m_client;
    wl_display* m_display;
    wl_event_queue* m_queue;
    wl_proxy* m_systemBell = nullptr;
    wl_proxy* m_gtkShell = nullptr;
};

Bell::Bell() = default;
Bell::~Bell() = default;

void Bell::ring()
{
    if (!m_lookedUp) {
        m_lookedUp = true;
        if (wl_display* display = qtWaylandDisplay())
            m_wayland = WaylandBell::bind(display);
    }
    if (m_wayland)
        m_wayland->ring();
    else
        QApplication::beep();
}

} // namespace vantrelle
