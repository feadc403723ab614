#pragma once

// What screen readers and other assistive technology learn about the window
// beyond what it shows. Names are set only where the caption alone would be
// ambiguous or missing (the three "Calculate:" buttons, the four text boxes);
// labels never get a name, since a label's caption reaches the screen reader
// as its name. Descriptions add the role of a control, such as which design
// an empty result label belongs to.

class QWidget;

namespace vantrelle {

/// Makes the window a window and the lines separators for assistive
/// technology (plain widgets would be anonymous panels). Call it before the
/// window is built: the roles are fixed when a widget is first looked at.
void useAccessibleRoles();

/// Gives the window's controls, found by name among its direct children, the
/// names and descriptions of the table.
void describeControls(QWidget& window);

} // namespace vantrelle
