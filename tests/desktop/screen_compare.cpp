// Finds a window's client area, as captured under one display server, in a
// screenshot of another, and compares the two pixel for pixel.
//
//   screen_compare REFERENCE SCREENSHOT WIDTH HEIGHT [DIFFERENCES]
//
// REFERENCE is the client area alone; SCREENSHOT the whole screen, with the
// window somewhere on it. The client area is found where every pixel of the
// reference's top-left WIDTH x HEIGHT matches, and must be found exactly
// once. Prints where, or how many pixels differ at the best place and the
// box around them, and writes DIFFERENCES (the differing pixels in red over
// the reference) when given. Exit status 0 when identical, 1 when not, 2 on
// bad usage or an image that cannot be read.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

QImage load(const char* path)
{
    QImage image(QString::fromLocal8Bit(path));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

/// The pixels of the area that are not the colour of its top-left corner:
/// the drawing, as opposed to the background most of the screen shares.
std::vector<QPoint> inkedPixels(const QImage& image, QSize area)
{
    std::vector<QPoint> inked;
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (image.pixel(x, y) != background)
                inked.push_back({x, y});
    return inked;
}

long differences(const QImage& reference, const QImage& shot, QPoint at, QSize area,
                 QRect* box)
{
    long count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (reference.pixel(x, y) != shot.pixel(at.x() + x, at.y() + y)) {
                ++count;
                *box |= QRect(x, y, 1, 1);
            }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s REFERENCE SCREENSHOT WIDTH HEIGHT [DIFFERENCES]\n",
                     argv[0]);
        return 2;
    }
    const QImage reference = load(argv[1]);
    const QImage shot = load(argv[2]);
    const QSize area(QString::fromLocal8Bit(argv[3]).toInt(),
                     QString::fromLocal8Bit(argv[4]).toInt());
    if (reference.isNull() || shot.isNull() || area.isEmpty() ||
        area.width() > reference.width() || area.height() > reference.height()) {
        std::fprintf(stderr, "cannot read the images, or the area is not in the reference\n");
        return 2;
    }

    // Places where the drawing matches, checked pixel by pixel until the
    // first that differs; the best place kept for the report.
    const std::vector<QPoint> inked = inkedPixels(reference, area);
    std::vector<QPoint> found;
    QPoint best;
    std::size_t bestMatched = 0;
    for (int y = 0; y + area.height() <= shot.height(); ++y)
        for (int x = 0; x + area.width() <= shot.width(); ++x) {
            std::size_t matched = 0;
            while (matched < inked.size() &&
                   reference.pixel(inked[matched]) == shot.pixel(x + inked[matched].x(),
                                                                 y + inked[matched].y()))
                ++matched;
            if (matched > bestMatched) {
                bestMatched = matched;
                best = {x, y};
            }
            if (matched == inked.size())
                found.push_back({x, y});
        }

    QRect box;
    const long count = differences(reference, shot, best, area, &box);
    if (found.size() > 1) {
        std::printf("the drawing is found %zu times on the screen\n", found.size());
        return 1;
    }
    if (found.size() == 1 && count == 0) {
        std::printf("identical, at %d,%d on the screen\n", best.x(), best.y());
        return 0;
    }
    std::printf("%ld pixels differ at best, with the client area at %d,%d on the screen, "
                "within %d,%d %dx%d of it\n",
                count, best.x(), best.y(), box.x(), box.y(), box.width(), box.height());
    if (argc == 6) {
        QImage marked = reference.copy(QRect(QPoint(0, 0), area));
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (reference.pixel(x, y) != shot.pixel(best.x() + x, best.y() + y))
                    marked.setPixel(x, y, qRgb(255, 0, 0));
        marked.save(QString::fromLocal8Bit(argv[5]));
    }
    return 1;
}
