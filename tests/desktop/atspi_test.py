"""The running program as a screen reader sees it, over AT-SPI.

    atspi_test.py PID

Run inside a D-Bus session with a display, while the program (process PID)
runs with its accessibility bridge on; atspi_session.sh sets this up under
X11, and the Wayland test runs the same checks on Wayland.
Finds the program's window on the accessibility bus, checks the roles, names
and descriptions of its controls, then drives the Dipole's Calculate command
through the accessibility actions, the way a screen reader's user can, and
listens for what the screen reader would be told.
"""

import sys
import time
import unittest

import pyatspi
from gi.repository import GLib

PID = int(sys.argv.pop(1)) if len(sys.argv) > 1 else 0
MESSAGE = "Please Only Enter Numbers. Select Antenna Design Again."


def pump(seconds=0.0):
    """Handles the accessibility bus's messages for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(predicate, timeout=60.0):
    """The predicate's first true value, else its last value once the time is
    over: a guard against a hang, not a time that anything is expected to
    take. Objects may go away while the predicate looks at them: it is then
    asked again."""
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = predicate()
        except (GLib.Error, AttributeError):
            value = None
        if value or time.monotonic() >= end:
            return value
        time.sleep(0.02)


def children(accessible):
    """The children that are still there."""
    found = []
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            found.append(child)
    return found


def descendants(accessible, role):
    """The objects of the role below this one, in the order of the tree."""
    found = []
    for child in children(accessible):
        if child.getRole() == role:
            found.append(child)
        found.extend(descendants(child, role))
    return found


def notifications_shown(events):
    """What the notifications that the events showed say: the names of the
    labels inside each, which is what Orca 43 shows on a braille display (the
    notification itself has no name). The sources of other events may have
    gone away since."""
    said = []
    for event in events:
        if event.type != "object:state-changed:showing" or event.detail1 != 1:
            continue
        try:
            if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                labels = [label.name for label in descendants(event.source, pyatspi.ROLE_LABEL)]
                said.append(" ".join([event.source.name] + labels).strip())
        except GLib.Error:
            pass
    return said


def find_application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app is not None and app.get_process_id() == PID:
                return app
        except GLib.Error:
            pass
    return None


def find_window():
    """The program and its window, once they are on the accessibility bus."""
    app = wait_for(find_application)
    if app is None:
        raise AssertionError("the program did not show up on the accessibility bus")
    window = wait_for(lambda: next((c for c in children(app) if c.name == "Vantrelle"), None))
    if window is None:
        raise AssertionError("the program has no window named Vantrelle")
    return app, window


class Window(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app, cls.window = find_window()
        cls.events = []
        cls.listener = lambda event: cls.events.append(event)
        pyatspi.Registry.registerEventListener(
            cls.listener, "object:property-change:accessible-name", "window:activate",
            "object:state-changed:showing")

    @classmethod
    def tearDownClass(cls):
        pyatspi.Registry.deregisterEventListener(
            cls.listener, "object:property-change:accessible-name", "window:activate",
            "object:state-changed:showing")

    def controls(self, role):
        return [c for c in children(self.window) if c.getRole() == role]

    def control(self, role, name):
        found = [c for c in self.controls(role) if c.name == name]
        self.assertEqual(len(found), 1, "%s named %r" % (role, name))
        return found[0]

    def test_window_is_a_frame_of_44_controls_and_the_announcer(self):
        self.assertEqual(self.window.getRole(), pyatspi.ROLE_FRAME)
        roles = [c.getRole() for c in children(self.window)]
        self.assertEqual(len(roles), 45)
        self.assertEqual(roles.count(pyatspi.ROLE_LABEL), 25)
        self.assertEqual(roles.count(pyatspi.ROLE_TEXT), 4)
        self.assertEqual(roles.count(pyatspi.ROLE_PUSH_BUTTON), 7)
        self.assertEqual(roles.count(pyatspi.ROLE_SEPARATOR), 8)
        self.assertEqual(roles.count(pyatspi.ROLE_NOTIFICATION), 1)

    def test_buttons_and_fields_are_told_apart(self):
        buttons = sorted(c.name for c in self.controls(pyatspi.ROLE_PUSH_BUTTON))
        self.assertEqual(buttons, sorted([
            "Vertical", "Dipole", "Beam", "Calculate Vertical", "Calculate Dipole",
            "Calculate Beam", "End Program"]))
        fields = sorted(c.name for c in self.controls(pyatspi.ROLE_TEXT))
        self.assertEqual(fields, sorted([
            "Vertical frequency in MHz", "Dipole frequency in MHz", "Beam frequency in MHz",
            "Beam spacing letter"]))

    def test_fields_closed_as_on_screen(self):
        vertical = self.control(pyatspi.ROLE_TEXT, "Vertical frequency in MHz")
        dipole = self.control(pyatspi.ROLE_TEXT, "Dipole frequency in MHz")
        self.assertFalse(vertical.getState().contains(pyatspi.STATE_ENABLED))
        self.assertTrue(dipole.getState().contains(pyatspi.STATE_ENABLED))
        self.assertTrue(dipole.getState().contains(pyatspi.STATE_EDITABLE))

    def test_labels_read_their_captions(self):
        names = [c.name for c in self.controls(pyatspi.ROLE_LABEL)]
        for caption in ["Select An Antenna:",
                        "The Antenna Frequency Must Be Between 1.8 - 450 MHZ:",
                        "Length Of Each Leg Is:", "(C)lose Or (W)ide Spacing?  C or W"]:
            self.assertIn(caption, names)
        self.assertEqual(names.count("What is the input freq? I.E. 3.5"), 3)
        descriptions = [c.description for c in self.controls(pyatspi.ROLE_LABEL)]
        for description in ["Vertical status", "Dipole status", "Beam status",
                            "Dipole leg length", "Beam director length"]:
            self.assertIn(description, descriptions)

    def test_results_and_entry_error_are_told(self):
        # In one test: the two steps share the Dipole's field and labels.
        field = self.control(pyatspi.ROLE_TEXT, "Dipole frequency in MHz")
        calculate = self.control(pyatspi.ROLE_PUSH_BUTTON, "Calculate Dipole")
        status = next(c for c in self.controls(pyatspi.ROLE_LABEL)
                      if c.description == "Dipole status")
        action = calculate.queryAction()
        self.assertEqual(action.getName(0), "Press")

        # A result: the status and result labels announce their new names.
        self.assertTrue(field.queryEditableText().setTextContents("3.5"))
        del self.events[:]
        action.doAction(0)
        heading = "Dipole Antenna Design - Freq: 3.5 MHZ"
        renamed = lambda: [e for e in self.events
                           if e.type == "object:property-change:accessible-name"]
        self.assertTrue(wait_for(lambda: any(e.source.name == heading for e in renamed())),
                        [(e.source.name, e.source.description) for e in renamed()])
        self.assertEqual(status.name, heading)
        self.assertTrue(wait_for(lambda: any(
            e.source.name == " 67 FT.  3 IN." and e.source.description == "Dipole leg length"
            for e in renamed())))
        # And a notification comes up with all of it, for the screen reader to
        # speak: once.
        announced = ("Dipole Antenna Design, frequency 3.5 MHZ. "
                     "Length of each leg, 67 feet 3 inches.")
        shown = lambda: notifications_shown(self.events)
        self.assertTrue(wait_for(lambda: shown() == [announced]), shown())

        # The entry error: an alert with the message comes up and is active.
        self.assertTrue(field.queryEditableText().setTextContents("abc"))
        del self.events[:]
        action.doAction(0)
        alert = wait_for(lambda: next(
            (c for c in children(self.app) if c.getRole() == pyatspi.ROLE_ALERT), None))
        self.assertIsNotNone(alert, "no alert")
        self.assertEqual(alert.name, "Entry Error")
        texts = [label.name for label in descendants(alert, pyatspi.ROLE_LABEL)]
        self.assertIn(MESSAGE, texts)
        self.assertTrue(wait_for(lambda: any(
            e.type.startswith("window:activate") and e.source.name == "Entry Error"
            for e in self.events)))

        # Its OK button closes it, and the field is emptied.
        buttons = descendants(alert, pyatspi.ROLE_PUSH_BUTTON)
        self.assertEqual([b.name for b in buttons], ["OK"])
        buttons[0].queryAction().doAction(0)
        self.assertTrue(wait_for(lambda: not any(
            c.getRole() == pyatspi.ROLE_ALERT for c in children(self.app))))
        self.assertTrue(wait_for(lambda: field.queryText().characterCount == 0))
        self.assertEqual(status.name, heading)
        self.assertEqual(shown(), [], "the entry error was announced beside its box")

    def test_typed_text_is_one_run(self):
        # Orca reads a field by its runs of text attributes: the one run
        # must cover the whole text, or the last character is not spoken.
        field = self.control(pyatspi.ROLE_TEXT, "Beam frequency in MHz")
        self.assertTrue(field.queryEditableText().setTextContents("14.2"))
        text = field.queryText()
        self.assertTrue(wait_for(lambda: text.characterCount == 4))
        for offset in range(5):
            attributes, start, end = text.getAttributeRun(offset, False)
            self.assertEqual((start, end), (0, 4), "at offset %d" % offset)
        self.assertEqual(text.getText(0, -1), "14.2")

    def test_word_at_the_caret_behind_the_text_is_answered(self):
        # Orca asks for the word and the sentence at the caret, which after
        # typing stands behind the text; the program must answer, and go on
        # answering.
        field = self.control(pyatspi.ROLE_TEXT, "Beam frequency in MHz")
        self.assertTrue(field.queryEditableText().setTextContents("14.2"))
        text = field.queryText()
        self.assertTrue(wait_for(lambda: text.characterCount == 4))
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            self.assertEqual(text.getTextAtOffset(4, boundary), ("", 4, 4))
        self.assertEqual(text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_WORD_START), ("14.2", 0, 4))
        self.assertEqual(field.name, "Beam frequency in MHz")


if __name__ == "__main__":
    unittest.main(verbosity=2)
