// make_pictures: writes the selection-button pictures and the window icon,
// as described in pictures/, into a directory:
//
//   make_pictures OUTPUT_DIRECTORY FILE...
//
// where each FILE is one of
//
//   vertical.bmp, dipole.bmp, beam.bmp   153 x 118, 24-bit uncompressed BMP,
//                                        96 pixels per inch, sky blue
//                                        background, black drawing
//   icon-SIZE.png                        the icon, a plain window (white body,
//                                        cyan title bar, dark outline), SIZE
//                                        pixels square, 16 or more
//   maskable-icon-SIZE.png               the same on an opaque ground, for a
//                                        launcher that cuts its own shape
//   icon.svg                             the icon's boxes, 512 units square
//   icon.ico                             the icon at 16, 24, 32, 48 and 256
//                                        pixels, for the Windows programs'
//                                        resource
//
// The drawings are painted with integer arithmetic at one device pixel per
// pixel, so the output is the same byte for byte on every machine and every
// build. QImage encodes the files: for a 32-bit image its BMP writer writes
// exactly the uncompressed 24-bit layout, rows bottom-up and padded to four
// bytes, with no palette.

#include "pictures/pictures.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vantrelle::pictures::Drawing;
using vantrelle::pictures::Raster;

// 96 pixels per inch.
constexpr int dotsPerMetre = 3780;

QImage image(const Drawing& drawing)
{
    const Raster raster = vantrelle::pictures::render(drawing);
    QImage image = QImage(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width,
                          raster.height, raster.width * 4, QImage::Format_ARGB32)
                       .copy();
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray encoded(const Drawing& drawing, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image(drawing).save(&buffer, format))
        bytes.clear();
    return bytes;
}

void put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A Windows icon file: a directory of the images, each a 32-bit device
// independent bitmap with its alpha, rows bottom-up, and then the 1-bit mask
// that older Windows draws by (set where the pixel is transparent), its rows
// padded to four bytes; the bitmap's height counts image and mask. An image
// of 256 pixels is a PNG file instead, as Windows reads it from Vista on (a
// bitmap would take 270 kB); its size in the directory is 0.
QByteArray icoFile(const std::vector<Drawing>& drawings)
{
    std::vector<unsigned char> directory;
    std::vector<unsigned char> images;
    put16(directory, 0);
    put16(directory, 1); // an icon, not a cursor
    put16(directory, static_cast<unsigned>(drawings.size()));
    const std::uint32_t headers = 6 + 16 * static_cast<std::uint32_t>(drawings.size());
    for (const Drawing& drawing : drawings) {
        const std::size_t start = images.size();
        if (drawing.width >= 256) {
            const QByteArray png = encoded(drawing, "png");
            images.insert(images.end(), png.begin(), png.end());
        } else {
            const Raster image = vantrelle::pictures::render(drawing);
            const auto width = static_cast<std::uint32_t>(image.width);
            const auto height = static_cast<std::uint32_t>(image.height);
            const std::uint32_t maskRow = (width + 31) / 32 * 4;
            put32(images, 40);
            put32(images, width);
            put32(images, height * 2);
            put16(images, 1);
            put16(images, 32);
            for (int field = 0; field < 6; ++field) // uncompressed, no sizes, no palette
                put32(images, 0);
            for (int y = image.height - 1; y >= 0; --y)
                for (int x = 0; x < image.width; ++x)
                    put32(images, image.pixel(x, y));
            for (int y = image.height - 1; y >= 0; --y) {
                const std::size_t row = images.size();
                images.resize(row + maskRow, 0);
                for (int x = 0; x < image.width; ++x)
                    if ((image.pixel(x, y) >> 24) == 0)
                        images[row + static_cast<std::size_t>(x / 8)] |=
                            static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
        directory.push_back(static_cast<unsigned char>(drawing.width % 256));
        directory.push_back(static_cast<unsigned char>(drawing.height % 256));
        directory.push_back(0); // no palette
        directory.push_back(0);
        put16(directory, 1); // planes
        put16(directory, 32); // bits per pixel
        put32(directory, static_cast<std::uint32_t>(images.size() - start));
        put32(directory, headers + static_cast<std::uint32_t>(start));
    }
    directory.insert(directory.end(), images.begin(), images.end());
    return QByteArray(reinterpret_cast<const char*>(directory.data()),
                      static_cast<qsizetype>(directory.size()));
}

// The icon's boxes as SVG rectangles in the drawing's own pixels: the same
// picture at any size, with edges that stay sharp where they fall on whole
// pixels.
std::optional<QByteArray> svgFile(const Drawing& drawing)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                      + std::to_string(drawing.width) + "\" height=\"" + std::to_string(drawing.height)
                      + "\" viewBox=\"0 0 " + std::to_string(drawing.width) + ' '
                      + std::to_string(drawing.height) + "\" shape-rendering=\"crispEdges\">\n";
    const auto colour = [](vantrelle::pictures::Argb argb) {
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(argb & 0xFFFFFF));
        return std::string(text);
    };
    if (drawing.background >> 24)
        svg += "  <rect width=\"" + std::to_string(drawing.width) + "\" height=\""
               + std::to_string(drawing.height) + "\" fill=\"" + colour(drawing.background) + "\"/>\n";
    for (const vantrelle::pictures::Part& part : drawing.parts) {
        // A stroke is a run of pixels that no SVG shape draws alike.
        if (part.shape != vantrelle::pictures::Part::Shape::Box)
            return std::nullopt;
        svg += "  <rect x=\"" + std::to_string(part.x0) + "\" y=\"" + std::to_string(part.y0)
               + "\" width=\"" + std::to_string(part.x1 - part.x0 + 1) + "\" height=\""
               + std::to_string(part.y1 - part.y0 + 1) + "\" fill=\"" + colour(part.colour) + "\"/>\n";
    }
    svg += "</svg>\n";
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

// The size in a name such as "icon-64.png", from 16 pixels up to 1024.
std::optional<int> sizeIn(std::string_view name, std::string_view prefix)
{
    constexpr std::string_view suffix = ".png";
    if (!name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (error != std::errc() || end != digits.data() + digits.size() || size < 16 || size > 1024)
        return std::nullopt;
    return size;
}

// The bytes of the file of that name, or nothing for a name it does not know.
std::optional<QByteArray> file(std::string_view name)
{
    namespace p = vantrelle::pictures;
    if (name == "vertical.bmp")
        return encoded(p::verticalPicture(), "bmp");
    if (name == "dipole.bmp")
        return encoded(p::dipolePicture(), "bmp");
    if (name == "beam.bmp")
        return encoded(p::beamPicture(), "bmp");
    if (name == "icon.ico")
        return icoFile({p::icon(16), p::icon(24), p::icon(32), p::icon(48), p::icon(256)});
    if (name == "icon.svg")
        return svgFile(p::icon(512));
    if (const auto size = sizeIn(name, "icon-"))
        return encoded(p::icon(*size), "png");
    if (const auto size = sizeIn(name, "maskable-icon-"))
        return encoded(p::maskableIcon(*size), "png");
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_DIRECTORY FILE...\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        const std::optional<QByteArray> bytes = file(argv[i]);
        if (!bytes || bytes->isEmpty()) {
            std::fprintf(stderr, "make_pictures: cannot make %s\n", argv[i]);
            ok = false;
            continue;
        }
        ok = writeBytes(dir.filePath(QString::fromLocal8Bit(argv[i])), *bytes) && ok;
    }
    return ok ? 0 : 1;
}
