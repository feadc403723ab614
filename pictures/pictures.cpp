#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantrelle::pictures {

namespace {

constexpr int pictureWidth = 153;
constexpr int pictureHeight = 118;

Part box(int x0, int y0, int x1, int y1, Argb colour = black)
{
    return {Part::Shape::Box, x0, y0, x1, y1, 1, 0, colour};
}

Part stroke(int x0, int y0, int x1, int y1, int width = 1, int offset = 0)
{
    return {Part::Shape::Stroke, x0, y0, x1, y1, width, offset, black};
}

bool flat(const Part& p)
{
    return std::abs(p.x1 - p.x0) >= std::abs(p.y1 - p.y0);
}

// The device pixel edge nearest a device coordinate; halves round up.
int edge(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

class Painter {
public:
    Painter(Raster& raster, double scale, double originX, double originY)
        : r(raster), s(scale), ox(originX), oy(originY) {}

    int edgeX(double u) const { return edge(ox + u * s); }
    int edgeY(double v) const { return edge(oy + v * s); }

    // Device pixels [x0, x1) x [y0, y1), clipped to the raster.
    void fill(int x0, int y0, int x1, int y1, Argb c)
    {
        x0 = std::clamp(x0, 0, r.width);
        x1 = std::clamp(x1, x0, r.width);
        y0 = std::clamp(y0, 0, r.height);
        y1 = std::clamp(y1, y0, r.height);
        for (int y = y0; y < y1; ++y)
            std::fill_n(r.pixels.begin() + y * r.width + x0, x1 - x0, c);
    }

    void paint(const Part& p)
    {
        if (p.shape == Part::Shape::Box)
            fill(edgeX(p.x0), edgeY(p.y0), edgeX(p.x1 + 1), edgeY(p.y1 + 1), p.colour);
        else
            paintStroke(p);
    }

private:
    // A line of single device pixels between the device pixels of the
    // stroke's end pixels, one per device column (flat) or row (steep), each
    // thickened across to the stroke's width in device pixels. At scale 1 it
    // is the drawing's own line, pixel for pixel.
    void paintStroke(const Part& p)
    {
        const bool isFlat = flat(p);
        const int thick = std::max(1, edge(p.width * s));
        // The first device pixel across, where the run's middle lies at
        // the middle of the stroke's run of pixels.
        const auto across = [&](int pixel, double origin) {
            return edge(origin + (pixel + p.offset + p.width / 2.0) * s - thick / 2.0);
        };
        // Along the stroke its ends take in the whole of their end pixels.
        const auto along = [&](int from, int to, double origin, bool start) {
            const bool forward = to >= from;
            const int pixel = start ? from : to;
            return forward == start ? edge(origin + pixel * s)
                                    : edge(origin + (pixel + 1) * s) - 1;
        };
        int x0, y0, x1, y1;
        if (isFlat) {
            x0 = along(p.x0, p.x1, ox, true);
            x1 = along(p.x0, p.x1, ox, false);
            y0 = across(p.y0, oy);
            y1 = across(p.y1, oy);
        } else {
            y0 = along(p.y0, p.y1, oy, true);
            y1 = along(p.y0, p.y1, oy, false);
            x0 = across(p.x0, ox);
            x1 = across(p.x1, ox);
        }

        // Bresenham's line from (x0, y0) to (x1, y1).
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            if (isFlat)
                fill(x0, y0, x0 + 1, y0 + thick, p.colour);
            else
                fill(x0, y0, x0 + thick, y0 + 1, p.colour);
            if (x0 == x1 && y0 == y1)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }

    Raster& r;
    double s, ox, oy;
};

} // namespace

Extent Drawing::drawn() const
{
    Extent e{width, height, -1, -1};
    for (const Part& p : parts) {
        int left = std::min(p.x0, p.x1), right = std::max(p.x0, p.x1);
        int top = std::min(p.y0, p.y1), bottom = std::max(p.y0, p.y1);
        if (p.shape == Part::Shape::Stroke) {
            // The line's own pixels stay between its end pixels; the run
            // across adds its offset and width.
            int& first = flat(p) ? top : left;
            int& last = flat(p) ? bottom : right;
            first += p.offset;
            last += p.offset + p.width - 1;
        }
        e = {std::min(e.left, left), std::min(e.top, top), std::max(e.right, right),
             std::max(e.bottom, bottom)};
    }
    return e;
}

// A mast with short caps at both ends, crossed by a horizontal and a slanted
// line: the radials seen in perspective.
const Drawing& verticalPicture()
{
    static const Drawing drawing{pictureWidth, pictureHeight, skyBlue, {
        box(73, 10, 77, 73),
        box(74, 9, 76, 9),
        box(74, 74, 76, 74),
        stroke(50, 19, 99, 19),
        stroke(61, 32, 91, 5),
    }};
    return drawing;
}

// A horizontal element with rounded-off corners, a centre insulator block
// below it and a feed line, 2 pixels across, running down to the right.
const Drawing& dipolePicture()
{
    static const Drawing drawing{pictureWidth, pictureHeight, skyBlue, {
        box(18, 24, 136, 26),
        box(19, 23, 135, 23),
        box(19, 27, 135, 27),
        box(67, 28, 80, 40),
        stroke(73, 41, 89, 91, 2),
    }};
    return drawing;
}

// A rising boom, 5 pixels high with square-cut ends, crossed by three
// leaning elements 2 pixels across: reflector, driven element and director,
// shortening from left to right.
const Drawing& beamPicture()
{
    static const Drawing drawing{pictureWidth, pictureHeight, skyBlue, {
        stroke(20, 53, 120, 23, 5, -2),
        stroke(14, 10, 39, 99, 2),
        stroke(50, 9, 70, 74, 2),
        stroke(97, 2, 116, 54, 2),
    }};
    return drawing;
}

// A generic window: dark outline, cyan title bar with a small close box,
// white body; transparent around it. The outline is one pixel up to 63
// pixels, then a 32nd of the size, so that the window keeps its look.
Drawing icon(int size)
{
    const int last = size - 1;
    const int line = std::max(1, size / 32);
    const int top = size / 16;                  // 1 at 16 px, 2 at 32 px
    const int barTop = top + line;              // the title bar's first row
    const int barHeight = size / 4;
    const int divider = barTop + barHeight;     // the line under the title bar
    // The close box sits at the right end of the title bar, as far from the
    // outline's right edge as from the bar's top and bottom.
    const int closeBox = size / 8;
    const int margin = (barHeight - closeBox) / 2;
    const int boxTop = barTop + margin;
    const int boxRight = last - line - margin;
    return {size, size, clear, {
        box(0, top, last, last - top, navy),
        box(line, barTop, last - line, divider - 1, cyan),
        box(line, divider + line, last - line, last - top - line, white),
        box(boxRight - closeBox + 1, boxTop, boxRight, boxTop + closeBox - 1, navy),
    }};
}

Placement placeBelowCaption(const Drawing& drawing, Box face, int belowCaption, int pressedIn)
{
    const Extent drawn = drawing.drawn();
    const int faceBottom = face.top + face.height - 1;
    const int roomBelowDrawing = 1 + 1; // pressed in, and a plain row
    const int leftOut = std::clamp(drawn.bottom + roomBelowDrawing - (faceBottom - belowCaption), 0,
                                   std::max(drawn.top, 0));
    const int cornerX = face.left + pressedIn + (face.width - drawing.width) / 2;
    const int cornerY = belowCaption + pressedIn - leftOut;
    // The picture's rows from the first one shown, cut to the face.
    const int left = std::max(cornerX, face.left);
    const int top = std::max(belowCaption + pressedIn, face.top);
    const int right = std::min(cornerX + drawing.width, face.left + face.width);
    const int bottom = std::min(belowCaption + pressedIn + drawing.height - leftOut, faceBottom + 1);
    if (right <= left || bottom <= top)
        return {cornerX, cornerY, {0, 0, 0, 0}};
    return {cornerX, cornerY, {left, top, right - left, bottom - top}};
}

// The window, 7/12 of the size across, in the middle: its corners then lie
// within 0.39 of the size from the centre.
Drawing maskableIcon(int size)
{
    const Drawing window = icon(size * 7 / 12);
    const int offset = (size - window.width) / 2;
    Drawing drawing{size, size, skyBlue, window.parts};
    for (Part& part : drawing.parts) {
        part.x0 += offset;
        part.x1 += offset;
        part.y0 += offset;
        part.y1 += offset;
    }
    return drawing;
}

Raster render(const Drawing& drawing, double scale, double originX, double originY, int width,
              int height)
{
    Raster raster{width, height,
                  std::vector<Argb>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clear)};
    Painter painter(raster, scale, originX, originY);
    painter.fill(painter.edgeX(0), painter.edgeY(0), painter.edgeX(drawing.width),
                 painter.edgeY(drawing.height), drawing.background);
    for (const Part& part : drawing.parts)
        painter.paint(part);
    return raster;
}

Raster render(const Drawing& drawing)
{
    return render(drawing, 1, 0, 0, drawing.width, drawing.height);
}

} // namespace vantrelle::pictures
