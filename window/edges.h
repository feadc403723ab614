#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace vantrelle {

/// Paints the one-pixel edges of a box: top and left in one colour, bottom
/// and right in another. Filled rectangles, not pens, so they stay on whole
/// device pixels at any scale.
inline void drawEdges(QPainter& painter, const QRect& box, const QColor& topLeft,
                      const QColor& bottomRight)
{
    painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
    painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
    painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
}

} // namespace vantrelle
