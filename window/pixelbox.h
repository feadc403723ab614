#pragma once

#include "layout.h"

#include <QRect>

namespace vantrelle {

/// The control's box in pixels (pixels() in layout.h), as a widget's geometry.
QRect pixelBox(const ControlRow& row);

} // namespace vantrelle
