"""The running program natively on Wayland, seen over AT-SPI and in
Wayland's log of the program's requests to the compositor.

    VANTRELLE_WAYLAND_LOG=LOG VANTRELLE_DESKTOP_ENTRY=ENTRY wayland_test.py PID

Run by wayland_test.sh, inside its D-Bus session, while the program (process
PID) runs on the compositor with WAYLAND_DEBUG=client writing to LOG. The
window opens maximised with the focus on Vertical; a range error and a
spacing error each ring the compositor's bell once, a result and an entry
error not at all; End Program, pressed last, ends it. With
VANTRELLE_WAYLAND_BELL=none the compositor must offer no bell (KWin
composing with QPainter), and the program then asks for none.
"""

import os
import re
import sys
import time
import unittest

# The X11 test's helpers, imported from this folder, which is left as it was.
sys.dont_write_bytecode = True
# Importing it takes the PID off the command line.
from atspi_test import children, descendants, find_window, pump, wait_for  # noqa: E402

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

LOG = os.environ["VANTRELLE_WAYLAND_LOG"]
BELL_OFFERED = os.environ.get("VANTRELLE_WAYLAND_BELL", "offered") != "none"

# A request the client sends is logged as " -> interface@id.request(args)";
# from Wayland 1.23 on "#" takes the place of "@".
BELL = re.compile(r" -> (xdg_system_bell_v1|gtk_shell1)[@#]\d+\.(ring|system_bell)\(")


def log():
    with open(LOG, errors="replace") as f:
        return f.read()


def bells():
    """The bell requests sent so far, as "interface.request"."""
    return ["%s.%s" % m.groups() for m in BELL.finditer(log())]


class Wayland(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app, cls.window = find_window()

    def control(self, role, name=None, description=None):
        found = [c for c in children(self.window) if c.getRole() == role
                 and (name is None or c.name == name)
                 and (description is None or c.description == description)]
        self.assertEqual(len(found), 1, "%s named %r, %r" % (role, name, description))
        return found[0]

    def test_0_is_known_by_its_desktop_entry(self):
        # A desktop finds the window's entry, its name and its icon, by the
        # window's app id: the id of the desktop entry that is installed,
        # its file name less ".desktop".
        entry = os.path.basename(os.environ["VANTRELLE_DESKTOP_ENTRY"])
        self.assertTrue(entry.endswith(".desktop"), entry)
        app_ids = re.findall(r' -> xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', log())
        self.assertEqual(app_ids, [entry[:-len(".desktop")]])
        self.assertRegex(log(), r' -> xdg_toplevel[@#]\d+\.set_title\("Vantrelle"\)')

    def test_1_opens_maximised_with_the_focus_on_vertical(self):
        # Before anything is pressed: the focus is where the program put it.
        vertical = self.control(pyatspi.ROLE_PUSH_BUTTON, "Vertical")
        self.assertTrue(wait_for(lambda: vertical.getState().contains(pyatspi.STATE_FOCUSED)),
                        "Vertical does not have the focus")
        # Asked for, and granted: the compositor gives the window the whole
        # monitor, and Qt fits its client area into that, inside the title
        # bar and the few pixels of border it draws itself on GNOME. Restored,
        # the window is 644 wide.
        self.assertRegex(log(), r" -> xdg_toplevel[@#]\d+\.set_maximized\(\)")
        self.assertRegex(log(), r"xdg_toplevel[@#]\d+\.configure\(1280, 1024, ")
        width = lambda: self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width
        self.assertTrue(wait_for(lambda: 1270 <= width() <= 1280),
                        "the window is %s wide, not as wide as the monitor" % width())

    def test_2_bells(self):
        # The compositor's own bell where it offers it, else GNOME's older one.
        offered = re.search(r'global\(\d+, "xdg_system_bell_v1", \d+\)', log())
        bell = "xdg_system_bell_v1.ring" if offered else "gtk_shell1.system_bell"
        rung = [bell]
        if not BELL_OFFERED:
            self.assertNotRegex(log(), r'global\(\d+, "(xdg_system_bell_v1|gtk_shell1)", \d+\)',
                                "a bell is offered: its rings are to be checked")
            rung = []
        dipole = self.control(pyatspi.ROLE_TEXT, "Dipole frequency in MHz")
        beam = self.control(pyatspi.ROLE_TEXT, "Beam frequency in MHz")
        spacing = self.control(pyatspi.ROLE_TEXT, "Beam spacing letter")
        dipole_status = self.control(pyatspi.ROLE_LABEL, description="Dipole status")
        beam_status = self.control(pyatspi.ROLE_LABEL, description="Beam status")
        leg = self.control(pyatspi.ROLE_LABEL, description="Dipole leg length")

        def press(name):
            self.control(pyatspi.ROLE_PUSH_BUTTON, name).queryAction().doAction(0)

        def alert():
            return next((c for c in children(self.app) if c.getRole() == pyatspi.ROLE_ALERT),
                        None)

        def close_alert():
            box = wait_for(alert)
            self.assertIsNotNone(box, "no Entry Error box")
            descendants(box, pyatspi.ROLE_PUSH_BUTTON)[0].queryAction().doAction(0)
            return wait_for(lambda: alert() is None)

        steps = [
            # case, fields set, button, what shows it is done, bells
            ("range error", [(dipole, "500")], "Calculate Dipole",
             lambda: dipole_status.name != "", rung),
            ("spacing error", [(beam, "14.2"), (spacing, "X")], "Calculate Beam",
             lambda: beam_status.name != "", rung),
            ("result", [(dipole, "3.5")], "Calculate Dipole",
             lambda: leg.name.strip() != "", []),
            ("entry error", [(dipole, "abc")], "Calculate Dipole", close_alert, []),
        ]
        for case, fields, button, done, expected in steps:
            before = len(bells())
            for field, text in fields:
                self.assertTrue(field.queryEditableText().setTextContents(text), case)
            press(button)
            self.assertTrue(wait_for(done), "%s: its outcome did not show" % case)
            # A bell is sent before the outcome shows; give a stray one time.
            pump(0.3)
            time.sleep(0.2)
            self.assertEqual(bells()[before:], expected, case)

    def test_3_end_program_after_the_bell(self):
        # The bell's objects are given back as the window goes; the script
        # checks the exit status and that Wayland had nothing to say.
        end = self.control(pyatspi.ROLE_PUSH_BUTTON, "End Program").queryAction()
        try:
            end.doAction(0)
        except GLib.Error:
            pass  # the program may end before it answers


if __name__ == "__main__":
    unittest.main(verbosity=2)
