#pragma once

#include "layout.h"

#include <QFont>

namespace vantrelle {

/// The font a control is drawn in. The window was drawn in "Comic Sans MS"
/// and one field in "MS Sans Serif", which Windows has and Linux rarely does:
/// where a face is missing, the first installed of its stand-ins takes its
/// place (Comic Neue, Liberation Sans, DejaVu Sans for the first; Windows'
/// TrueType successor Microsoft Sans Serif, then the two sans-serifs, for the
/// second). Which family that is, is found once, in the font list Qt has
/// already read, and the font asks for that family by name: asked for a face
/// that is not installed, Qt would first search and sort every font on the
/// machine for each size before it tried a stand-in.
QFont controlFont(ControlFont font);

} // namespace vantrelle
