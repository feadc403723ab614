#pragma once

#include <QGuiApplication>

namespace vantrelle {

/// How the window follows the screen's pixel density. Call it before the
/// application object is made.
///
/// The layout is fixed in pixels (twips at 96 dots per inch) and the fonts in
/// points, so the captions fit their boxes only while a point stays 96/72 of
/// a pixel. Qt's rounding policies keep the device pixel ratio whole by
/// moving the rest of the screen's density into the fonts' dots per inch: a
/// 120 dpi screen would get a ratio of 1 and fonts a quarter larger, too
/// large for their boxes. Passing the ratio through unrounded (1.25 there)
/// scales fonts and boxes alike; the borders and lines are drawn on whole
/// device pixels at any ratio, so they stay sharp.
inline void useDensityPolicy()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

} // namespace vantrelle
