#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cmath>

namespace vantrelle {

/// Paints the one-pixel edges of a box: top and left in one colour, bottom
/// and right in another. Filled rectangles, not pens, so they stay on whole
/// device pixels at any scale. Where a pixel is a fraction of a device pixel
/// wide (a scale of 1.5, say), the box is snapped to device pixels and every
/// edge is drawn equally thick, as many device pixels as a pixel is wide
/// rounded: otherwise some edges would come out one device pixel wide and
/// others two.
inline void drawEdges(QPainter& painter, const QRect& box, const QColor& topLeft,
                      const QColor& bottomRight)
{
    const QTransform device = painter.deviceTransform();
    const qreal sx = device.m11();
    const qreal sy = device.m22();
    const bool wholeScale = sx == std::round(sx) && sy == std::round(sy);
    if (device.type() > QTransform::TxScale || wholeScale) {
        painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
        painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
        painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
        painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
        return;
    }

    const int left = qRound(device.dx() + box.left() * sx);
    const int right = qRound(device.dx() + (box.left() + box.width()) * sx);
    const int top = qRound(device.dy() + box.top() * sy);
    const int bottom = qRound(device.dy() + (box.top() + box.height()) * sy);
    const int across = qMax(1, qRound(sx));
    const int down = qMax(1, qRound(sy));

    painter.save();
    // Draw in device pixels: undo what lies between the painter's own
    // coordinates and the device (the scale and the widget's offset).
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    painter.fillRect(left, top, right - left, down, topLeft);
    painter.fillRect(left, top, across, bottom - top, topLeft);
    painter.fillRect(left, bottom - down, right - left, down, bottomRight);
    painter.fillRect(right - across, top, across, bottom - top, bottomRight);
    painter.restore();
}

} // namespace vantrelle
