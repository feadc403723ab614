#include "pixelbox.h"

namespace vantrelle {

QRect pixelBox(const ControlRow& row)
{
    if (const auto* line = std::get_if<LineEnds>(&row.geometry))
        return QRect(QPoint(line->x1 / twipsPerPixel, line->y1 / twipsPerPixel),
                     QPoint(line->x2 / twipsPerPixel, line->y2 / twipsPerPixel))
            .normalized()
            .adjusted(0, 0, lineWidth - 1, lineWidth - 1);
    const Box& box = std::get<Box>(row.geometry);
    return {box.left / twipsPerPixel, box.top / twipsPerPixel, box.width / twipsPerPixel,
            box.height / twipsPerPixel};
}

} // namespace vantrelle
