/* Included before the code wayland-scanner writes from the protocols. The
 * interfaces name libwayland-client's wl_surface as the type of a surface
 * argument; the program is not linked with that library (window/bell.cpp
 * says why), so the reference is weak and resolves to null. Only a
 * compositor checks an argument's type against it; a client never reads
 * it, and the bell passes no surface. */
#include <wayland-util.h>

extern const struct wl_interface wl_surface_interface __attribute__((weak));
