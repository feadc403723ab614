/*
 * Passes the box from pixels() to Qt as a QRect.
 */
#include "pixelbox.h"

namespace vantrelle {

QRect pixelBox(const ControlRow& row)
{
    const PixelBox box = pixels(row);
    return {box.left, box.top, box.width, box.height};
}

} // namespace vantrelle
