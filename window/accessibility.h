#pragma once

// What screen readers and other assistive technology learn about the window
// beyond what it shows. Names are set only where the caption alone would be
// ambiguous, missing or full of punctuation that a speech synthesiser reads
// out (the seven buttons, the four text boxes); labels never get a name,
// since a label's caption reaches the screen reader as its name.
// Descriptions say in a few words what a control does or, for a label that
// starts empty, what it will show. After a Calculate command the listener
// hears what it wrote, as one sentence made here from its captions.

#include "controls.h"

#include <span>
#include <string>

class QWidget;

namespace vantrelle {

/// Gives the window the roles that assistive technology needs: the window a
/// window, the lines separators (plain widgets would be anonymous panels),
/// the text boxes a text interface that reads them whole, the announcer a
/// notification and its words a label. Call it before the window is built:
/// the roles are fixed when a widget is first looked at.
void useAccessibleRoles();

/// Gives the window's controls, found by name among its direct children, the
/// names and descriptions of the table.
void describeControls(QWidget& window);

/// A caption written by a command.
struct WrittenCaption {
    Label label;
    std::string caption;
};

/// What a listener hears after a Calculate command wrote these captions, in
/// an order that makes sense to the ear: the status label first (the heading
/// or the message), then each result with what it is, the Beam's elements
/// before its spacings. "FT." and "IN." become words, and the heading loses
/// the punctuation that would be read out. Empty when nothing was written.
std::string announcement(std::span<const WrittenCaption> written);

} // namespace vantrelle
