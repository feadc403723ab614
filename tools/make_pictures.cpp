// make_pictures: draws the three selection-button pictures and the window
// icon, and writes them into the directory given on the command line:
//
//   vertical.bmp, dipole.bmp, beam.bmp   153 x 118, 24-bit uncompressed BMP,
//                                        sky blue background, black drawing
//   icon-16.png, icon-32.png             a plain window: white body, cyan
//                                        title bar, dark outline
//
// Everything is drawn with integer arithmetic only, so the output is the same
// byte for byte on every machine and every build.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

constexpr Rgba skyBlue{0, 128, 255, 255};
constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba cyan{0, 255, 255, 255};
constexpr Rgba navy{0, 0, 128, 255};
constexpr Rgba clear{0, 0, 0, 0};

// A width x height grid of pixels, origin top-left, y downwards. Drawing
// outside the grid is silently clipped. All rectangles and lines include
// both of their end points.
class Raster {
public:
    Raster(int width, int height, Rgba fill)
        : w(width), h(height), pixels(static_cast<std::size_t>(width * height), fill) {}

    int width() const { return w; }
    int height() const { return h; }
    Rgba pixel(int x, int y) const { return pixels[index(x, y)]; }

    void setPixel(int x, int y, Rgba c) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            pixels[index(x, y)] = c;
    }

    void fillRect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                setPixel(x, y, c);
    }

    // Bresenham's line from (x0, y0) to (x1, y1).
    void line(int x0, int y0, int x1, int y1, Rgba c) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            setPixel(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * w + x); }

    int w, h;
    std::vector<Rgba> pixels;
};

constexpr int pictureWidth = 153;
constexpr int pictureHeight = 118;

// A mast with short caps at both ends, crossed by a horizontal and a slanted
// line: the radials seen in perspective.
Raster verticalPicture() {
    Raster r(pictureWidth, pictureHeight, skyBlue);
    r.fillRect(73, 10, 77, 73, black);
    r.fillRect(74, 9, 76, 9, black);
    r.fillRect(74, 74, 76, 74, black);
    r.line(50, 19, 99, 19, black);
    r.line(61, 32, 91, 5, black);
    return r;
}

// A horizontal element with rounded-off corners, a centre insulator block
// below it and a feed line running down to the right.
Raster dipolePicture() {
    Raster r(pictureWidth, pictureHeight, skyBlue);
    r.fillRect(18, 24, 136, 26, black);
    r.fillRect(19, 23, 135, 23, black);
    r.fillRect(19, 27, 135, 27, black);
    r.fillRect(67, 28, 80, 40, black);
    // The feed line runs steeper than 45 degrees, so the Bresenham line has
    // one pixel per row; two of them side by side make it 2 pixels wide.
    r.line(73, 41, 89, 91, black);
    r.line(74, 41, 90, 91, black);
    return r;
}

// A rising boom crossed by three leaning elements: reflector, driven element
// and director, shortening from left to right.
Raster beamPicture() {
    Raster r(pictureWidth, pictureHeight, skyBlue);
    // The boom is flatter than 45 degrees: five lines stacked one pixel
    // apart give a bar 5 pixels high with square-cut ends.
    for (int dy = -2; dy <= 2; ++dy)
        r.line(20, 53 + dy, 120, 23 + dy, black);
    // The elements are steeper than 45 degrees: two lines side by side.
    const std::array<std::array<int, 4>, 3> elements{{
        {14, 10, 39, 99},
        {50, 9, 70, 74},
        {97, 2, 116, 54},
    }};
    for (const auto& [x0, y0, x1, y1] : elements) {
        r.line(x0, y0, x1, y1, black);
        r.line(x0 + 1, y0, x1 + 1, y1, black);
    }
    return r;
}

// A generic window: dark outline, cyan title bar with a small close box,
// white body; transparent around it.
Raster iconPicture(int size) {
    Raster r(size, size, clear);
    const int last = size - 1;
    const int top = size / 16;              // 1 at 16 px, 2 at 32 px
    const int barBottom = top + size / 4 + 1; // the title bar's dividing line
    r.fillRect(0, top, last, last - top, navy);
    r.fillRect(1, top + 1, last - 1, barBottom - 1, cyan);
    r.fillRect(1, barBottom + 1, last - 1, last - top - 1, white);
    // The close box sits at the right end of the title bar, as far from the
    // outline's right edge as from the bar's top and bottom.
    const int box = size / 8;
    const int margin = (barBottom - top - 1 - box) / 2;
    const int boxTop = top + 1 + margin;
    const int boxRight = last - 1 - margin;
    r.fillRect(boxRight - box + 1, boxTop, boxRight, boxTop + box - 1, navy);
    return r;
}

using Bytes = std::vector<std::uint8_t>;

void putLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putBe32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// 24-bit BMP with a BITMAPINFOHEADER: rows bottom-up, each padded to a
// multiple of 4 bytes, pixels stored blue, green, red; 96 pixels per inch.
Bytes encodeBmp(const Raster& r) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(r.width()) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(r.height());
    constexpr std::uint32_t headersBytes = 14 + 40;
    constexpr std::uint32_t pixelsPerMetre = 3780;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    putLe(out, headersBytes + imageBytes, 4);
    putLe(out, 0, 4);                     // reserved
    putLe(out, headersBytes, 4);          // offset of the pixel data
    putLe(out, 40, 4);                    // info header size
    putLe(out, static_cast<std::uint32_t>(r.width()), 4);
    putLe(out, static_cast<std::uint32_t>(r.height()), 4);
    putLe(out, 1, 2);                     // planes
    putLe(out, 24, 2);                    // bits per pixel
    putLe(out, 0, 4);                     // no compression
    putLe(out, imageBytes, 4);
    putLe(out, pixelsPerMetre, 4);
    putLe(out, pixelsPerMetre, 4);
    putLe(out, 0, 4);                     // colours used: no palette
    putLe(out, 0, 4);                     // important colours: all
    for (int y = r.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < r.width(); ++x) {
            const Rgba c = r.pixel(x, y);
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBe32(out, crc32(out.data() + typeStart, out.size() - typeStart));
}

// 8-bit RGBA PNG. The image data is a zlib stream of stored (uncompressed)
// deflate blocks: an icon is small enough that compression is not worth its
// code.
Bytes encodePng(const Raster& r) {
    Bytes scanlines;
    for (int y = 0; y < r.height(); ++y) {
        scanlines.push_back(0);           // filter type: none
        for (int x = 0; x < r.width(); ++x) {
            const Rgba c = r.pixel(x, y);
            scanlines.insert(scanlines.end(), {c.r, c.g, c.b, c.a});
        }
    }

    Bytes zlib{0x78, 0x01};               // deflate, 32 KiB window, no dictionary
    constexpr std::size_t maxBlock = 65535;
    std::size_t pos = 0;
    do {
        const std::size_t len = std::min(maxBlock, scanlines.size() - pos);
        const bool final = pos + len == scanlines.size();
        zlib.push_back(final ? 1 : 0);    // BFINAL, BTYPE 00 = stored
        putLe(zlib, static_cast<std::uint32_t>(len), 2);
        putLe(zlib, static_cast<std::uint32_t>(~len & 0xFFFF), 2);
        zlib.insert(zlib.end(), scanlines.begin() + static_cast<std::ptrdiff_t>(pos),
                    scanlines.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < scanlines.size());
    putBe32(zlib, adler32(scanlines));

    Bytes header;
    putBe32(header, static_cast<std::uint32_t>(r.width()));
    putBe32(header, static_cast<std::uint32_t>(r.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "make_pictures: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_pictures OUTPUT_DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "make_pictures: cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }

    const std::pair<const char*, Bytes> files[] = {
        {"vertical.bmp", encodeBmp(verticalPicture())},
        {"dipole.bmp", encodeBmp(dipolePicture())},
        {"beam.bmp", encodeBmp(beamPicture())},
        {"icon-16.png", encodePng(iconPicture(16))},
        {"icon-32.png", encodePng(iconPicture(32))},
    };
    bool ok = true;
    for (const auto& [name, bytes] : files)
        ok = writeFile(dir / name, bytes) && ok;
    return ok ? 0 : 1;
}
