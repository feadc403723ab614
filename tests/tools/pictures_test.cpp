// Checks the generated selection pictures and window icon: the BMP files as
// bytes, and their drawings pixel by pixel as Qt decodes them.

#include <QtCore/QFile>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

const QRgb skyBlue = qRgb(0, 128, 255);
const QRgb black = qRgb(0, 0, 0);

QString picturePath(const char* name) {
    return QString::fromUtf8(PICTURE_DIR) + u'/' + QString::fromUtf8(name);
}

QByteArray readBytes(const char* name) {
    QFile file(picturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage loadPicture(const char* name) {
    return QImage(picturePath(name)).convertToFormat(QImage::Format_RGB32);
}

std::uint32_t le(const QByteArray& bytes, int offset, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return v;
}

bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == black;
}

// The black runs of one row, as (first x, last x) pairs from left to right.
std::vector<std::pair<int, int>> blackRuns(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isBlack(image, x, y))
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// Length of the vertical black run through (x, y); 0 if (x, y) is not black.
int columnRun(const QImage& image, int x, int y) {
    if (!isBlack(image, x, y))
        return 0;
    int top = y, bottom = y;
    while (top > 0 && isBlack(image, x, top - 1))
        --top;
    while (bottom + 1 < image.height() && isBlack(image, x, bottom + 1))
        ++bottom;
    return bottom - top + 1;
}

template <typename Param>
std::string rowName(const testing::TestParamInfo<Param>& info) {
    return info.param.name;
}

// Table rows print as their names in failure messages.
template <typename Param>
void printName(const Param& row, std::ostream* os) {
    *os << row.name;
}

// --- The BMP files themselves ------------------------------------------------

class PictureFile : public testing::TestWithParam<const char*> {};

TEST_P(PictureFile, HasTheUncompressed24BitLayout) {
    const QByteArray bytes = readBytes(GetParam());
    ASSERT_EQ(bytes.size(), 54334);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(le(bytes, 2, 4), 54334u);   // file size
    EXPECT_EQ(le(bytes, 10, 4), 54u);     // pixel data offset
    EXPECT_EQ(le(bytes, 14, 4), 40u);     // BITMAPINFOHEADER
    EXPECT_EQ(le(bytes, 18, 4), 153u);    // width
    EXPECT_EQ(le(bytes, 22, 4), 118u);    // height, positive: bottom-up rows
    EXPECT_EQ(le(bytes, 26, 2), 1u);      // planes
    EXPECT_EQ(le(bytes, 28, 2), 24u);     // bits per pixel
    EXPECT_EQ(le(bytes, 30, 4), 0u);      // no compression
    EXPECT_EQ(le(bytes, 38, 4), 3780u);   // 96 pixels per inch, horizontally
    EXPECT_EQ(le(bytes, 42, 4), 3780u);   // and vertically
    EXPECT_EQ(le(bytes, 46, 4), 0u);      // no palette
}

TEST_P(PictureFile, HoldsExactlySkyBlueAndBlack) {
    const QImage image = loadPicture(GetParam());
    ASSERT_EQ(image.size(), QSize(153, 118));
    int blackCount = 0, blueCount = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(c == black || c == skyBlue)
                << "pixel (" << x << ", " << y << ") is " << QColor(c).name().toStdString();
            (c == black ? blackCount : blueCount) += 1;
        }
    EXPECT_GT(blackCount, 0);
    EXPECT_GT(blueCount, blackCount);
}

// Bresenham lines are 8-connected, and every part of each drawing touches or
// crosses another, so the black pixels form a single piece.
TEST_P(PictureFile, DrawingIsOnePiece) {
    const QImage image = loadPicture(GetParam());
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    auto at = [&](int x, int y) -> char& { return seen[static_cast<std::size_t>(y * w + x)]; };
    int pieces = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (!isBlack(image, x0, y0) || at(x0, y0))
                continue;
            ++pieces;
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            at(x0, y0) = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        if (isBlack(image, nx, ny) && !at(nx, ny)) {
                            at(nx, ny) = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
        }
    EXPECT_EQ(pieces, 1);
}

INSTANTIATE_TEST_SUITE_P(Selection, PictureFile,
                         testing::Values("vertical.bmp", "dipole.bmp", "beam.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// --- Fixed pixels ------------------------------------------------------------

struct FixedPixel {
    const char* name;
    const char* file;
    int x, y;
    bool black;
};

void PrintTo(const FixedPixel& row, std::ostream* os) { printName(row, os); }

class PicturePixel : public testing::TestWithParam<FixedPixel> {};

TEST_P(PicturePixel, IsAsDrawn) {
    const FixedPixel& p = GetParam();
    const QImage image = loadPicture(p.file);
    ASSERT_EQ(image.size(), QSize(153, 118));
    EXPECT_EQ(image.pixel(p.x, p.y), p.black ? black : skyBlue);
}

INSTANTIATE_TEST_SUITE_P(Selection, PicturePixel, testing::Values(
    FixedPixel{"VerticalMastTopLeft", "vertical.bmp", 73, 10, true},
    FixedPixel{"VerticalMastTopRight", "vertical.bmp", 77, 10, true},
    FixedPixel{"VerticalMastBottomLeft", "vertical.bmp", 73, 73, true},
    FixedPixel{"VerticalMastBottomRight", "vertical.bmp", 77, 73, true},
    FixedPixel{"VerticalLeftOfMast", "vertical.bmp", 72, 50, false},
    FixedPixel{"VerticalRightOfMast", "vertical.bmp", 78, 50, false},
    FixedPixel{"VerticalTopCapLeftCorner", "vertical.bmp", 73, 9, false},
    FixedPixel{"VerticalTopCapRightCorner", "vertical.bmp", 77, 9, false},
    FixedPixel{"VerticalAboveTopCap", "vertical.bmp", 75, 8, false},
    FixedPixel{"VerticalBottomCapLeftCorner", "vertical.bmp", 73, 74, false},
    FixedPixel{"VerticalBottomCapRightCorner", "vertical.bmp", 77, 74, false},
    FixedPixel{"VerticalBelowBottomCap", "vertical.bmp", 75, 75, false},
    FixedPixel{"VerticalCrossbarLeftEnd", "vertical.bmp", 50, 19, true},
    FixedPixel{"VerticalCrossbarRightEnd", "vertical.bmp", 99, 19, true},
    FixedPixel{"VerticalPastCrossbarLeft", "vertical.bmp", 49, 19, false},
    FixedPixel{"VerticalPastCrossbarRight", "vertical.bmp", 100, 19, false},
    FixedPixel{"VerticalAboveCrossbar", "vertical.bmp", 55, 18, false},
    FixedPixel{"VerticalBelowCrossbar", "vertical.bmp", 55, 20, false},
    FixedPixel{"VerticalDiagonalLowEnd", "vertical.bmp", 61, 32, true},
    FixedPixel{"VerticalDiagonalHighEnd", "vertical.bmp", 91, 5, true},
    FixedPixel{"VerticalPastDiagonalLowEnd", "vertical.bmp", 60, 33, false},
    FixedPixel{"VerticalPastDiagonalHighEnd", "vertical.bmp", 92, 4, false},

    FixedPixel{"DipoleBarTopLeftCorner", "dipole.bmp", 18, 23, false},
    FixedPixel{"DipoleBarTopRightCorner", "dipole.bmp", 136, 23, false},
    FixedPixel{"DipoleBarBottomLeftCorner", "dipole.bmp", 18, 27, false},
    FixedPixel{"DipoleBarBottomRightCorner", "dipole.bmp", 136, 27, false},
    FixedPixel{"DipoleBarTopRowStart", "dipole.bmp", 19, 23, true},
    FixedPixel{"DipoleBarTopRowEnd", "dipole.bmp", 135, 23, true},
    FixedPixel{"DipoleBarLeftEnd", "dipole.bmp", 18, 25, true},
    FixedPixel{"DipoleBarRightEnd", "dipole.bmp", 136, 25, true},
    FixedPixel{"DipolePastBarLeft", "dipole.bmp", 17, 25, false},
    FixedPixel{"DipolePastBarRight", "dipole.bmp", 137, 25, false},
    FixedPixel{"DipoleAboveBar", "dipole.bmp", 77, 22, false},
    FixedPixel{"DipoleBelowBarBesideBlock", "dipole.bmp", 66, 28, false},
    FixedPixel{"DipoleBlockTopLeft", "dipole.bmp", 67, 28, true},
    FixedPixel{"DipoleBlockBottomRight", "dipole.bmp", 80, 40, true},
    FixedPixel{"DipoleLeftOfBlock", "dipole.bmp", 66, 34, false},
    FixedPixel{"DipoleRightOfBlock", "dipole.bmp", 81, 34, false},
    FixedPixel{"DipoleBelowBlock", "dipole.bmp", 70, 41, false},
    FixedPixel{"DipoleFeedTopLeft", "dipole.bmp", 73, 41, true},
    FixedPixel{"DipoleFeedTopRight", "dipole.bmp", 74, 41, true},
    FixedPixel{"DipoleFeedBottomLeft", "dipole.bmp", 89, 91, true},
    FixedPixel{"DipoleFeedBottomRight", "dipole.bmp", 90, 91, true},
    FixedPixel{"DipoleBelowFeed", "dipole.bmp", 89, 92, false},

    FixedPixel{"BeamBoomLeftEnd", "beam.bmp", 20, 53, true},
    FixedPixel{"BeamBoomRightEnd", "beam.bmp", 120, 23, true},
    FixedPixel{"BeamReflectorTop", "beam.bmp", 14, 10, true},
    FixedPixel{"BeamReflectorBottom", "beam.bmp", 39, 99, true},
    FixedPixel{"BeamAboveReflector", "beam.bmp", 14, 9, false},
    FixedPixel{"BeamBelowReflector", "beam.bmp", 39, 100, false},
    FixedPixel{"BeamDrivenTop", "beam.bmp", 50, 9, true},
    FixedPixel{"BeamDrivenBottom", "beam.bmp", 70, 74, true},
    FixedPixel{"BeamAboveDriven", "beam.bmp", 50, 8, false},
    FixedPixel{"BeamBelowDriven", "beam.bmp", 70, 75, false},
    FixedPixel{"BeamDirectorTop", "beam.bmp", 97, 2, true},
    FixedPixel{"BeamDirectorBottom", "beam.bmp", 116, 54, true},
    FixedPixel{"BeamAboveDirector", "beam.bmp", 97, 1, false},
    FixedPixel{"BeamBelowDirector", "beam.bmp", 116, 55, false}),
    rowName<FixedPixel>);

// --- Whole rows --------------------------------------------------------------

struct RowSpans {
    const char* name;
    const char* file;
    int y;
    std::vector<std::pair<int, int>> runs;
};

void PrintTo(const RowSpans& row, std::ostream* os) { printName(row, os); }

class PictureRow : public testing::TestWithParam<RowSpans> {};

TEST_P(PictureRow, HasExactlyTheseBlackRuns) {
    const RowSpans& row = GetParam();
    const QImage image = loadPicture(row.file);
    ASSERT_EQ(image.size(), QSize(153, 118));
    EXPECT_EQ(blackRuns(image, row.y), row.runs);
}

INSTANTIATE_TEST_SUITE_P(Selection, PictureRow, testing::Values(
    RowSpans{"VerticalCrossbar", "vertical.bmp", 19, {{50, 99}}},
    RowSpans{"VerticalMastBelowDiagonal", "vertical.bmp", 40, {{73, 77}}},
    RowSpans{"VerticalMastFoot", "vertical.bmp", 73, {{73, 77}}},
    RowSpans{"VerticalBottomCap", "vertical.bmp", 74, {{74, 76}}},
    RowSpans{"DipoleBarTopRow", "dipole.bmp", 23, {{19, 135}}},
    RowSpans{"DipoleBarMiddleRow", "dipole.bmp", 25, {{18, 136}}},
    RowSpans{"DipoleBarBottomRow", "dipole.bmp", 27, {{19, 135}}},
    RowSpans{"DipoleBlockTopRow", "dipole.bmp", 28, {{67, 80}}},
    RowSpans{"DipoleBlockBottomRow", "dipole.bmp", 40, {{67, 80}}},
    RowSpans{"DipoleFeedTop", "dipole.bmp", 41, {{73, 74}}},
    RowSpans{"DipoleFeedBottom", "dipole.bmp", 91, {{89, 90}}}),
    rowName<RowSpans>);

struct PlainBelow {
    const char* name;
    const char* file;
    int lowestDrawnRow;
};

void PrintTo(const PlainBelow& row, std::ostream* os) { printName(row, os); }

class PictureBottom : public testing::TestWithParam<PlainBelow> {};

TEST_P(PictureBottom, DrawingEndsAtItsLowestRow) {
    const PlainBelow& p = GetParam();
    const QImage image = loadPicture(p.file);
    ASSERT_EQ(image.size(), QSize(153, 118));
    EXPECT_FALSE(blackRuns(image, p.lowestDrawnRow).empty());
    for (int y = p.lowestDrawnRow + 1; y < image.height(); ++y)
        EXPECT_TRUE(blackRuns(image, y).empty()) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Selection, PictureBottom, testing::Values(
    PlainBelow{"Vertical", "vertical.bmp", 74},
    PlainBelow{"Dipole", "dipole.bmp", 91},
    PlainBelow{"Beam", "beam.bmp", 99}),
    rowName<PlainBelow>);

// --- Shapes that no single pixel fixes ---------------------------------------

// The diagonal passes the mast between y 17 and y 22: just left and just
// right of the mast, the only black pixels besides the crossbar lie there.
TEST(VerticalPicture, DiagonalCrossesMastBetweenRows17And22) {
    const QImage image = loadPicture("vertical.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    for (int x : {72, 78}) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (y != 19 && isBlack(image, x, y))
                rows.push_back(y);
        ASSERT_EQ(rows.size(), 1u) << "column " << x;
        EXPECT_GE(rows[0], 17) << "column " << x;
        EXPECT_LE(rows[0], 22) << "column " << x;
    }
}

TEST(DipolePicture, FeedLineIsTwoPixelsWideRunningDownToTheRight) {
    const QImage image = loadPicture("dipole.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    int previous = 73;
    for (int y = 41; y <= 91; ++y) {
        const auto runs = blackRuns(image, y);
        ASSERT_EQ(runs.size(), 1u) << "row " << y;
        EXPECT_EQ(runs[0].second - runs[0].first, 1) << "row " << y;
        EXPECT_GE(runs[0].first, previous) << "row " << y;
        previous = runs[0].first;
    }
}

// Columns between the elements, where only the boom is black.
TEST(BeamPicture, BoomIsAboutFivePixelsThick) {
    const QImage image = loadPicture("beam.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    for (int x : {35, 45, 80, 95, 115}) {
        int run = 0;
        for (int y = 0; y < image.height() && run == 0; ++y)
            if (isBlack(image, x, y))
                run = columnRun(image, x, y);
        EXPECT_GE(run, 4) << "column " << x;
        EXPECT_LE(run, 6) << "column " << x;
    }
}

// A blunt end is as thick as the boom itself, not tapered to a point.
TEST(BeamPicture, BoomHasBluntEndsNearItsEndPoints) {
    const QImage image = loadPicture("beam.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    int leftX = image.width(), leftY = 0;
    for (int y = 48; y <= 58; ++y)
        for (int x = 0; x < leftX; ++x)
            if (isBlack(image, x, y)) { leftX = x; leftY = y; break; }
    EXPECT_NEAR(leftX, 20, 2);
    EXPECT_GE(columnRun(image, leftX, leftY), 4);

    int rightX = -1, rightY = 0;
    for (int y = 18; y <= 28; ++y)
        for (int x = image.width() - 1; x > rightX; --x)
            if (isBlack(image, x, y)) { rightX = x; rightY = y; break; }
    EXPECT_NEAR(rightX, 120, 2);
    EXPECT_GE(columnRun(image, rightX, rightY), 4);
}

// Rows away from the boom that cut through one, two or three elements.
TEST(BeamPicture, ElementsAreTwoPixelsWide) {
    const QImage image = loadPicture("beam.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    const std::pair<int, std::size_t> rows[] = {{5, 1}, {15, 3}, {65, 2}, {90, 1}};
    for (const auto& [y, elements] : rows) {
        const auto runs = blackRuns(image, y);
        ASSERT_EQ(runs.size(), elements) << "row " << y;
        for (const auto& [first, last] : runs)
            EXPECT_EQ(last - first, 1) << "row " << y << " at x " << first;
    }
}

// --- The window icon ---------------------------------------------------------

struct Icon {
    const char* name;
    const char* file;
    int size;
};

void PrintTo(const Icon& row, std::ostream* os) { printName(row, os); }

class WindowIcon : public testing::TestWithParam<Icon> {};

TEST_P(WindowIcon, IsAWhiteWindowUnderACyanTitleBar) {
    const Icon& icon = GetParam();
    const QImage image = QImage(picturePath(icon.file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(icon.size, icon.size));
    int firstCyanRow = -1, firstWhiteRow = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == qRgb(0, 255, 255) && firstCyanRow < 0)
                firstCyanRow = y;
            if (c == qRgb(255, 255, 255) && firstWhiteRow < 0)
                firstWhiteRow = y;
        }
    ASSERT_GE(firstCyanRow, 0) << "no cyan title bar";
    ASSERT_GE(firstWhiteRow, 0) << "no white body";
    EXPECT_LT(firstCyanRow, firstWhiteRow);
}

// The window's outline: every opaque pixel on the edge of the opaque area is
// dark, so the white body stands out on a light background too.
TEST_P(WindowIcon, HasADarkOutline) {
    const Icon& icon = GetParam();
    const QImage image = QImage(picturePath(icon.file)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(icon.size, icon.size));
    QRect opaque;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                opaque |= QRect(x, y, 1, 1);
    ASSERT_GE(opaque.width(), icon.size - 2);
    ASSERT_GE(opaque.height(), icon.size / 2);
    for (int y = opaque.top(); y <= opaque.bottom(); ++y)
        for (int x = opaque.left(); x <= opaque.right(); ++x) {
            const bool edge = x == opaque.left() || x == opaque.right()
                              || y == opaque.top() || y == opaque.bottom();
            if (edge) {
                EXPECT_LT(qGray(image.pixel(x, y)), 96) << "(" << x << ", " << y << ")";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Window, WindowIcon, testing::Values(
    Icon{"Small", "icon-16.png", 16},
    Icon{"Large", "icon-32.png", 32}),
    rowName<Icon>);

// The Windows icon resource, read with Qt's own .ico reader: the two icons,
// pixel for pixel, alpha included, in the order Windows looks them up.
TEST(WindowsIcon, HoldsBothIconsPixelForPixel) {
    QImageReader reader(picturePath("icon.ico"), "ico");
    ASSERT_EQ(reader.imageCount(), 2) << qPrintable(reader.errorString());
    for (const char* png : {"icon-16.png", "icon-32.png"}) {
        const QImage expected = QImage(picturePath(png)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << png;
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << png << ": " << qPrintable(reader.errorString());
        EXPECT_EQ(image, expected) << png;
        reader.jumpToNextImage();
    }
}

} // namespace
