#include "pixelbox.h"

namespace vantrelle {

QRect pixelBox(const ControlRow& row)
{
    const int a = row.a / twipsPerPixel;
    const int b = row.b / twipsPerPixel;
    const int c = row.c / twipsPerPixel;
    const int d = row.d / twipsPerPixel;
    if (row.kind() == ControlKind::Line)
        return QRect(QPoint(a, b), QPoint(c, d)).normalized().adjusted(0, 0, lineWidth - 1,
                                                                       lineWidth - 1);
    return {a, b, c, d};
}

} // namespace vantrelle
