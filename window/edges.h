#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cmath>

namespace vantrelle {

/// Where a painter's logical coordinates fall on the device: each at the
/// device pixel edge nearest to it. What is drawn between such edges in
/// device pixels stays sharp at any scale.
class DevicePixels {
public:
    explicit DevicePixels(const QPainter& painter) : m_device(painter.deviceTransform()) {}

    qreal scaleX() const { return m_device.m11(); }
    qreal scaleY() const { return m_device.m22(); }
    /// The device coordinate of a logical one, unrounded.
    qreal exactX(qreal logical) const { return m_device.dx() + logical * scaleX(); }
    qreal exactY(qreal logical) const { return m_device.dy() + logical * scaleY(); }
    int x(qreal logical) const { return qRound(exactX(logical)); }
    int y(qreal logical) const { return qRound(exactY(logical)); }

    /// Runs paint with the painter drawing in device pixels: what lies
    /// between the painter's own coordinates and the device (the scale and
    /// the widget's offset) is undone for it.
    template <typename Paint>
    static void paintIn(QPainter& painter, Paint paint)
    {
        painter.save();
        painter.resetTransform();
        painter.setWorldTransform(painter.deviceTransform().inverted());
        paint();
        painter.restore();
    }

private:
    QTransform m_device;
};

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
    const DevicePixels device(painter);
    const qreal sx = device.scaleX();
    const qreal sy = device.scaleY();
    const bool wholeScale = sx == std::round(sx) && sy == std::round(sy);
    if (painter.deviceTransform().type() > QTransform::TxScale || wholeScale) {
        painter.fillRect(box.left(), box.top(), box.width(), 1, topLeft);
        painter.fillRect(box.left(), box.top(), 1, box.height(), topLeft);
        painter.fillRect(box.left(), box.bottom(), box.width(), 1, bottomRight);
        painter.fillRect(box.right(), box.top(), 1, box.height(), bottomRight);
        return;
    }

    const int left = device.x(box.left());
    const int right = device.x(box.left() + box.width());
    const int top = device.y(box.top());
    const int bottom = device.y(box.top() + box.height());
    const int across = qMax(1, qRound(sx));
    const int down = qMax(1, qRound(sy));

    DevicePixels::paintIn(painter, [&] {
        painter.fillRect(left, top, right - left, down, topLeft);
        painter.fillRect(left, top, across, bottom - top, topLeft);
        painter.fillRect(left, bottom - down, right - left, down, bottomRight);
        painter.fillRect(right - across, top, across, bottom - top, bottomRight);
    });
}

} // namespace vantrelle
