// make_pictures: writes the three selection-button pictures and the window
// icon, as described in pictures/, into the directory given on the command
// line:
//
//   vertical.bmp, dipole.bmp, beam.bmp   153 x 118, 24-bit uncompressed BMP,
//                                        96 pixels per inch, sky blue
//                                        background, black drawing
//   icon-16.png, icon-32.png             a plain window: white body, cyan
//                                        title bar, dark outline
//   icon.ico                             the same icon at 16 and 32 pixels,
//                                        for the Windows program's resource
//
// The drawings are painted with integer arithmetic at one device pixel per
// pixel, so the output is the same byte for byte on every machine and every
// build. QImage encodes the files: for a 32-bit image its BMP writer writes
// exactly the uncompressed 24-bit layout, rows bottom-up and padded to four
// bytes, with no palette.

#include "pictures/pictures.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using vantrelle::pictures::Drawing;
using vantrelle::pictures::Raster;

// 96 pixels per inch.
constexpr int dotsPerMetre = 3780;

bool write(const Drawing& drawing, const QString& path, const char* format)
{
    const Raster raster = vantrelle::pictures::render(drawing);
    QImage image(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width,
                 raster.height, raster.width * 4, QImage::Format_ARGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!image.save(path, format)) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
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
// padded to four bytes. The bitmap's height counts image and mask.
std::vector<unsigned char> icoFile(const std::vector<Raster>& images)
{
    std::vector<unsigned char> directory;
    std::vector<unsigned char> bitmaps;
    put16(directory, 0);
    put16(directory, 1); // an icon, not a cursor
    put16(directory, static_cast<unsigned>(images.size()));
    const std::uint32_t headers = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const Raster& image : images) {
        const auto width = static_cast<std::uint32_t>(image.width);
        const auto height = static_cast<std::uint32_t>(image.height);
        const std::uint32_t maskRow = (width + 31) / 32 * 4;
        const std::uint32_t size = 40 + width * height * 4 + maskRow * height;
        directory.push_back(static_cast<unsigned char>(width));
        directory.push_back(static_cast<unsigned char>(height));
        directory.push_back(0); // no palette
        directory.push_back(0);
        put16(directory, 1); // planes
        put16(directory, 32); // bits per pixel
        put32(directory, size);
        put32(directory, headers + static_cast<std::uint32_t>(bitmaps.size()));

        put32(bitmaps, 40);
        put32(bitmaps, width);
        put32(bitmaps, height * 2);
        put16(bitmaps, 1);
        put16(bitmaps, 32);
        for (int field = 0; field < 6; ++field) // uncompressed, no sizes, no palette
            put32(bitmaps, 0);
        for (int y = image.height - 1; y >= 0; --y)
            for (int x = 0; x < image.width; ++x)
                put32(bitmaps, image.pixels[static_cast<std::size_t>(y * image.width + x)]);
        for (int y = image.height - 1; y >= 0; --y) {
            const std::size_t row = bitmaps.size();
            bitmaps.resize(row + maskRow, 0);
            for (int x = 0; x < image.width; ++x)
                if ((image.pixels[static_cast<std::size_t>(y * image.width + x)] >> 24) == 0)
                    bitmaps[row + static_cast<std::size_t>(x / 8)] |=
                        static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    directory.insert(directory.end(), bitmaps.begin(), bitmaps.end());
    return directory;
}

bool writeIco(const QString& path)
{
    const std::vector<unsigned char> bytes =
        icoFile({vantrelle::pictures::render(vantrelle::pictures::icon(16)),
                 vantrelle::pictures::render(vantrelle::pictures::icon(32))});
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    namespace p = vantrelle::pictures;
    const struct {
        const char* name;
        Drawing drawing;
        const char* format;
    } files[] = {
        {"vertical.bmp", p::verticalPicture(), "bmp"},
        {"dipole.bmp", p::dipolePicture(), "bmp"},
        {"beam.bmp", p::beamPicture(), "bmp"},
        {"icon-16.png", p::icon(16), "png"},
        {"icon-32.png", p::icon(32), "png"},
    };
    bool ok = true;
    for (const auto& file : files)
        ok = write(file.drawing, dir.filePath(QString::fromLatin1(file.name)), file.format) && ok;
    ok = writeIco(dir.filePath(QStringLiteral("icon.ico"))) && ok;
    return ok ? 0 : 1;
}
