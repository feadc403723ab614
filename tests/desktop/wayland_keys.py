"""Keys typed into a Wayland session as a keyboard would type them, through
the compositor.

    wayland_keys.py < KEYS                  GNOME's compositor, mutter
    wayland_keys.py --kwin XML DIR < KEYS   KDE Plasma's, KWin

Under mutter the keys go in through its remote-desktop interface on the
session bus, one session kept open for the whole run (stopping it takes the
keyboard away). Under KWin they go in through its fake-input Wayland
protocol (XML, its description; DIR, where its Python bindings are
generated), as the keyboard's key codes of the US layout.

Reads one key a line, in xdotool's names ("3", "period", "C", "shift+Tab",
"ctrl+a", "KP_Enter"), presses and releases it, and then writes the line
back on its output, so that a caller knows the compositor has it. Prints
"ready" first, once the compositor's seat has its keyboard.
"""

import ctypes
import subprocess
import sys
import time

MODIFIERS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L", "super": "Super_L"}

xkb = ctypes.CDLL("libxkbcommon.so.0")
xkb.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
xkb.xkb_keysym_from_name.restype = ctypes.c_uint32


def keysym(name):
    sym = xkb.xkb_keysym_from_name(MODIFIERS.get(name, name).encode(), 0)
    if sym == 0:
        sys.exit("no key named %r" % name)
    return sym


class Mutter:
    """Keys by their keysyms; mutter finds the key and its level."""

    def __init__(self):
        from gi.repository import Gio, GLib
        self.variant = GLib.Variant
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.flags = Gio.DBusCallFlags.NONE
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop", "",
                                 "CreateSession").unpack()[0]
        self.call(self.session, ".Session", "Start")

    def call(self, path, interface, method, args=None):
        return self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path,
                                  "org.gnome.Mutter.RemoteDesktop" + interface, method, args,
                                  None, self.flags, 5000, None)

    def send(self, sym, pressed):
        self.call(self.session, ".Session", "NotifyKeyboardKeysym",
                  self.variant("(ub)", (sym, pressed)))


class KWin:
    """Keys by their Linux key codes in the US layout, with Shift for the
    upper level."""

    def __init__(self, xml, bindings):
        subprocess.run([sys.executable, "-m", "pywayland.scanner", "-i", xml, "-o", bindings],
                       check=True, stderr=subprocess.DEVNULL)
        sys.path.insert(0, bindings)
        from pywayland.client import Display
        from fake_input import OrgKdeKwinFakeInput
        self.codes = us_layout()
        self.display = Display()
        self.display.connect()
        registry = self.display.get_registry()
        found = {}

        def announced(registry, name, interface, version):
            if interface == "org_kde_kwin_fake_input":
                found["input"] = registry.bind(name, OrgKdeKwinFakeInput, min(version, 4))

        registry.dispatcher["global"] = announced
        self.display.roundtrip()
        if "input" not in found:
            self.display.disconnect()
            sys.exit("the compositor offers no org_kde_kwin_fake_input")
        self.input = found["input"]
        self.input.authenticate("Vantrelle's tests", "to type the test's keys")
        self.display.roundtrip()

    def send(self, sym, pressed):
        if sym not in self.codes:
            sys.exit("no key for keysym %#x in the US layout" % sym)
        code, shifted = self.codes[sym]
        shift = self.codes[keysym("shift")][0]
        if shifted and pressed:
            self.input.keyboard_key(shift, 1)
        self.input.keyboard_key(code, 1 if pressed else 0)
        if shifted and not pressed:
            self.input.keyboard_key(shift, 0)
        self.display.roundtrip()


def us_layout():
    """Each keysym of the US layout: its Linux key code, and whether it is on
    the shifted level."""
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_key_get_syms_by_level.argtypes = [
        ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32,
        ctypes.POINTER(ctypes.POINTER(ctypes.c_uint32))]

    class Names(ctypes.Structure):
        _fields_ = [(field, ctypes.c_char_p)
                    for field in ("rules", "model", "layout", "variant", "options")]

    keymap = xkb.xkb_keymap_new_from_names(xkb.xkb_context_new(0),
                                           ctypes.byref(Names(layout=b"us")), 0)
    codes = {}
    for level in (1, 0):
        for keycode in range(255, 7, -1):
            syms = ctypes.POINTER(ctypes.c_uint32)()
            for i in range(xkb.xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level,
                                                                 ctypes.byref(syms))):
                codes[syms[i]] = (keycode - 8, level == 1)
    return codes


keyboard = KWin(*sys.argv[2:4]) if sys.argv[1:2] == ["--kwin"] else Mutter()
send = keyboard.send


def tap(combination):
    syms = [keysym(name) for name in combination.split("+")]
    for sym in syms:
        send(sym, True)
    for sym in reversed(syms):
        send(sym, False)


def wait_for_keyboard(seconds=60.0):
    """Waits until the compositor's seat offers a keyboard to its clients,
    as a client sees it; the time is only a guard against a hang."""
    from pywayland.client import Display
    from pywayland.protocol.wayland import WlSeat
    display = Display()
    display.connect()
    registry = display.get_registry()
    capabilities = [0]

    def seat_capabilities(seat, value):
        capabilities[0] = value

    def announced(registry, name, interface, version):
        if interface == "wl_seat":
            registry.bind(name, WlSeat, 1).dispatcher["capabilities"] = seat_capabilities

    registry.dispatcher["global"] = announced
    end = time.monotonic() + seconds
    while not capabilities[0] & WlSeat.capability.keyboard.value:
        if time.monotonic() >= end:
            sys.exit("the seat has no keyboard %d s after the first key" % seconds)
        display.roundtrip()
        time.sleep(0.02)
    display.disconnect()


# The seat gains its keyboard with the first key, which is lost: a Shift
# alone, and then the keyboard on the seat before any other key.
tap("shift")
wait_for_keyboard()
print("ready", flush=True)
for line in sys.stdin:
    line = line.strip()
    if line:
        tap(line)
        print(line, flush=True)
