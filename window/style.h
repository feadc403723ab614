#pragma once

namespace vantrelle {

/// Chooses the style that the window is drawn in, before the application
/// object exists, so that a style the user names (-style, QT_STYLE_OVERRIDE)
/// still takes its place. The window is drawn in Fusion, which paints every
/// control with the window's own palette.
void chooseWindowStyle();

} // namespace vantrelle
