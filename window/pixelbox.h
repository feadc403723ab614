#pragma once

#include "layout.h"

#include <QRect>

namespace vantrelle {

/// The control's box in pixels. A line's box runs from its first end point to
/// its line width past the second, so lines meeting at a corner close it.
QRect pixelBox(const ControlRow& row);

} // namespace vantrelle
