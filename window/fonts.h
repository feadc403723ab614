#pragma once

#include "layout.h"

#include <QFont>

namespace vantrelle {

/// The font a control asks for, by its family name as the window was drawn.
QFont controlFont(ControlFont font);

/// Where "Comic Sans MS" or "MS Sans Serif" is not installed, Qt is told what
/// stands in: Comic Neue for the first, an installed sans-serif for the second.
/// The controls still ask for the original names.
void useFontStandIns();

} // namespace vantrelle
