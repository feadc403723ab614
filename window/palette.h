#pragma once

#include <QPalette>

namespace vantrelle {

/// The window's colours, whatever the desktop's colour scheme: black text,
/// lines and borders on the fixed cyan, and the light grey face and bevel of
/// Qt's standard light palette on the buttons, as a plain session shows them.
/// Every role is set in every state, so that none follows the desktop.
QPalette windowPalette();

} // namespace vantrelle
