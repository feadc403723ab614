// make_pictures: writes the three selection-button pictures and the window
// icon, as described in pictures/, into the directory given on the command
// line:
//
//   vertical.bmp, dipole.bmp, beam.bmp   153 x 118, 24-bit uncompressed BMP,
//                                        96 pixels per inch, sky blue
//                                        background, black drawing
//   icon-16.png, icon-32.png             a plain window: white body, cyan
//                                        title bar, dark outline
//
// The drawings are painted with integer arithmetic at one device pixel per
// pixel, so the output is the same byte for byte on every machine and every
// build. QImage encodes the files: for a 32-bit image its BMP writer writes
// exactly the uncompressed 24-bit layout, rows bottom-up and padded to four
// bytes, with no palette.

#include "pictures/pictures.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdio>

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
    return ok ? 0 : 1;
}
