"""Keys typed into a Wayland session as a keyboard would type them: through
GNOME's compositor's remote-desktop interface on the session bus, one
session kept open for the whole run (stopping it takes the keyboard away).

    wayland_keys.py < KEYS

Reads one key a line, in xdotool's names ("3", "period", "C", "shift+Tab",
"ctrl+a", "KP_Enter"), presses and releases it, and then writes the line
back on its output, so that a caller knows the compositor has it. Prints
"ready" first, once the compositor's seat has its keyboard.
"""

import ctypes
import sys
import time

from gi.repository import Gio, GLib

MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}

xkb = ctypes.CDLL("libxkbcommon.so.0")
xkb.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
xkb.xkb_keysym_from_name.restype = ctypes.c_uint32


def keysym(name):
    sym = xkb.xkb_keysym_from_name(MODIFIERS.get(name, name).encode(), 0)
    if sym == 0:
        sys.exit("no key named %r" % name)
    return sym


bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args=None):
    return bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method, args,
                         None, Gio.DBusCallFlags.NONE, 5000, None)


session = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
               "CreateSession").unpack()[0]
call(session, "org.gnome.Mutter.RemoteDesktop.Session", "Start")


def send(sym, pressed):
    call(session, "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym",
         GLib.Variant("(ub)", (sym, pressed)))


def tap(combination):
    syms = [keysym(name) for name in combination.split("+")]
    for sym in syms:
        send(sym, True)
    for sym in reversed(syms):
        send(sym, False)


# The seat gains its keyboard with the first key, which is lost: a Shift
# alone, then time for the keyboard to reach the clients.
tap("shift")
time.sleep(0.7)
print("ready", flush=True)
for line in sys.stdin:
    line = line.strip()
    if line:
        tap(line)
        print(line, flush=True)
