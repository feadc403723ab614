#pragma once

// The selection pictures and the window icon, each described once as
// geometry: filled boxes and straight strokes on a plain background. The
// build tool paints them at one device pixel per pixel and writes the
// files; the window paints them at whatever resolution its screen has.
// Plain C++, no toolkit.

#include <cstdint>
#include <vector>

namespace vantrelle::pictures {

/// A colour as 0xAARRGGBB, the layout of a 32-bit QImage pixel.
using Argb = std::uint32_t;

inline constexpr Argb skyBlue = 0xFF0080FF;
inline constexpr Argb black = 0xFF000000;
inline constexpr Argb white = 0xFFFFFFFF;
inline constexpr Argb cyan = 0xFF00FFFF;
inline constexpr Argb navy = 0xFF000080;
inline constexpr Argb clear = 0x00000000;

/// One part of a drawing, in pixels of the drawing: origin top-left, y
/// downwards.
///
/// A box fills the pixels from (x0, y0) to (x1, y1), both corners included.
///
/// A stroke runs from pixel (x0, y0) to pixel (x1, y1) and is `width` pixels
/// thick across its run: a stroke flatter than 45 degrees has one column of
/// `width` pixels for each x, from `offset` pixels below the line's own pixel
/// on down; a steeper one a row of `width` pixels for each y, from `offset`
/// pixels right of the line's pixel on to the right. Its ends are cut square
/// to that run, not to the stroke.
struct Part {
    enum class Shape { Box, Stroke };
    Shape shape;
    int x0, y0, x1, y1;
    int width = 1;
    int offset = 0;
    Argb colour = black;
};

/// The pixels that a drawing's parts cover, both corners included.
struct Extent {
    int left, top, right, bottom;
};

struct Drawing {
    int width;
    int height;
    Argb background;
    std::vector<Part> parts; // painted in this order

    /// Where the parts lie; the rest of the drawing is plain background.
    Extent drawn() const;
};

/// A box of pixels.
struct Box {
    int left, top, width, height;
};

/// Where a selection picture stands on its button: `corner`, the drawing's
/// top-left pixel, and `shown`, the part of the face that shows it (empty:
/// none).
struct Placement {
    int cornerX, cornerY;
    Box shown;
};

/// The picture below the caption of a button whose face is `face`, the
/// caption ending above row `belowCaption`, centred across the face and
/// moved `pressedIn` pixels down and right while the button is held down.
/// Each drawing lies in the upper part of its picture, above plain rows, and
/// a picture is taller than the room below the caption: as many of the plain
/// rows above the drawing are left out as it takes to show the whole drawing,
/// pressed in as well, with a plain row below it. Whatever else does not fit
/// is cut.
Placement placeBelowCaption(const Drawing& drawing, Box face, int belowCaption, int pressedIn);

/// The selection pictures, 153 x 118 pixels: a black drawing on sky blue.
const Drawing& verticalPicture();
const Drawing& dipolePicture();
const Drawing& beamPicture();

/// The window icon, `size` pixels square (any size from 16 up): a small
/// window with a cyan title bar and a white body, outlined in navy;
/// transparent around it. Every part lies on whole pixels: drawn for 16 and
/// 32 pixel by pixel, and in proportion above, its outline a 32nd of the
/// size thick.
Drawing icon(int size);

/// The icon for a launcher that cuts its own shape out of it (a web
/// manifest's "maskable" icon): `size` pixels square and opaque, the window
/// of icon() on sky blue, small enough to lie inside the circle of 80% of
/// the size that every such shape keeps.
Drawing maskableIcon(int size);

/// Device pixels, row by row from the top.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;

    Argb pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

/// Paints the drawing into a raster of `width` x `height` device pixels at
/// `scale` device pixels per pixel of the drawing (1 or more), with the
/// drawing's top-left corner at device point (originX, originY) of the
/// raster, which need not be a whole device pixel. Everything is painted on
/// whole device pixels in the drawing's colours alone, with no smoothing, so
/// that edges stay hard: a pixel's edge at u lies at the device pixel edge
/// nearest origin + u * scale, and a stroke is as many device pixels thick
/// across as its width times the scale, rounded, the same all along it. At
/// scale 1 on a whole origin each pixel is exactly the drawing's pixel.
/// Where the raster reaches beyond the drawing it is left clear.
Raster render(const Drawing& drawing, double scale, double originX, double originY, int width,
              int height);

/// The drawing at one device pixel per pixel: its own size and pixels.
Raster render(const Drawing& drawing);

} // namespace vantrelle::pictures
