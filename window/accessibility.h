#pragma once

// What screen readers and other assistive technology learn about the window
// beyond what it shows. Names are set only where the caption alone would be
// ambiguous, missing or full of punctuation that a speech synthesiser reads
// out (the seven buttons, the four text boxes); labels never get a name,
// since a label's caption reaches the screen reader as its name.
// Descriptions say in a few words what a control does or, for a label that
// starts empty, what it will show. After a Calculate command the listener
// hears its outcome, as one sentence made here.

#include "spoken.h"

class QWidget;

namespace vantrelle {

struct ControlRow;

/// Gives the window the roles that assistive technology needs: the window a
/// window, the lines separators (plain widgets would be anonymous panels),
/// the text boxes a text interface that reads them whole, the announcer a
/// notification and its words a label. Call it before the window is built:
/// the roles are fixed when a widget is first looked at.
void useAccessibleRoles();

/// Has a screen reader told which window is active, and what has the focus
/// there, when Qt's accessibility starts while a window is already active:
/// Qt tells of a window's activation only as it sees it happen, and only once
/// it runs. Without it, a screen reader that Qt reached only after the
/// window manager had focused the window (a slow start on a busy machine)
/// says nothing of the window until the focus moves. Call it after the
/// application object is made; a second call changes nothing.
void announceActiveWindowWhenAccessibilityStarts();

/// Gives a control the accessible name and description of its row in the
/// layout table.
void describe(QWidget& control, const ControlRow& row);

} // namespace vantrelle
