// Checks the generated selection pictures and window icon: the BMP files as
// bytes, and their drawings pixel by pixel as Qt decodes them.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// qRgb sets full alpha, as does a pixel read from an RGB32 image, so the two compare with a plain
// ==.
const QRgb skyBlue = qRgb(0, 128, 255);
const QRgb black = qRgb(0, 0, 0);

// PICTURE_DIR is a string set by the build. The selection pictures and the icons are all looked up
// in this one directory.
QString picturePath(const char* name) {
    return QString::fromUtf8(PICTURE_DIR) + u'/' + QString::fromUtf8(name);
}

// The raw bytes, for checking the header that Qt's decoder hides. A file that does not open gives
// an empty array, which the size check of the caller turns into a failure.
QByteArray readBytes(const char* name) {
    QFile file(picturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// An unreadable file gives a null image and no error, so callers check the size or isNull before
// they read a pixel.
QImage loadPicture(const char* name) {
    return QImage(picturePath(name)).convertToFormat(QImage::Format_RGB32);
}

// Reads a little-endian number of up to four bytes, starting from its highest byte: 3E D4 00 00
// becomes 0xD43E, 54334. The cast to an unsigned byte keeps values above 7F from being
// sign-extended. The caller must make sure that the bytes are there.
std::uint32_t le(const QByteArray& bytes, int offset, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return v;
}

// The point must lie inside the image; callers test the bounds first.
bool isBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == black;
}

// The black runs of one row, as (first x, last x) pairs from left to right.
std::vector<std::pair<int, int>> blackRuns(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isBlack(image, x, y))
            continue;
        // A black pixel right after the last run lengthens it, any other starts a new one: black
        // at 3, 4, 5 and 9 gives (3, 5) and (9, 9). A row without black gives an empty list.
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
    // Both ends start at y and move apart while the next pixel is black. From y 10 with black in
    // rows 8 to 12 they stop at 8 and 12, a length of 5.
    int top = y, bottom = y;
    while (top > 0 && isBlack(image, x, top - 1))
        --top;
    while (bottom + 1 < image.height() && isBlack(image, x, bottom + 1))
        ++bottom;
    return bottom - top + 1;
}

// Turns a row's name into the end of its test's name, so the names in a table must differ from
// each other and hold only letters, digits and underscores.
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
    // A row is 153 * 3 = 459 bytes, padded to 460 as BMP rows fill whole groups of four; 118 rows
    // make 54280, and the 54 bytes of headers bring it to 54334. This must stop the test on
    // failure, because the reads below would run past a shorter array.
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
    // The file counts pixels per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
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
            // Stops at the first foreign colour, so a wrongly coloured picture gives one message
            // and not thousands.
            ASSERT_TRUE(c == black || c == skyBlue)
                << "pixel (" << x << ", " << y << ") is " << QColor(c).name().toStdString();
            (c == black ? blackCount : blueCount) += 1;
        }
    // The drawing must be there and cover less than half of the picture, so exchanged colours fail
    // as well.
    EXPECT_GT(blackCount, 0);
    EXPECT_GT(blueCount, blackCount);
}

// Bresenham lines are 8-connected, and every part of each drawing touches or
// crosses another, so the black pixels form a single piece.
TEST_P(PictureFile, DrawingIsOnePiece) {
    const QImage image = loadPicture(GetParam());
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    // One mark per pixel, row after row: in a picture 153 wide, (2, 1) is at index 155.
    std::vector<char> seen(static_cast<std::size_t>(w * h), 0);
    auto at = [&](int x, int y) -> char& { return seen[static_cast<std::size_t>(y * w + x)]; };
    int pieces = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            // A black pixel not yet marked belongs to a piece not met before; the fill below marks
            // all of that piece, so each piece is counted once.
            if (!isBlack(image, x0, y0) || at(x0, y0))
                continue;
            ++pieces;
            // The pixels still to be visited are kept in a list of their own, so a large piece
            // needs no deep recursion.
            std::vector<std::pair<int, int>> stack{{x0, y0}};
            at(x0, y0) = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                // All eight neighbours count, since a sloping line may go on only across a corner.
                // The pixel itself comes up too, but it is marked already.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        if (isBlack(image, nx, ny) && !at(nx, ny)) {
                            // Marked when it is put on the stack, not when it is taken off, so no
                            // pixel is stacked twice.
                            at(nx, ny) = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
        }
    // Exactly one: an empty picture, with no piece at all, fails too.
    EXPECT_EQ(pieces, 1);
}

INSTANTIATE_TEST_SUITE_P(Selection, PictureFile,
                         testing::Values("vertical.bmp", "dipole.bmp", "beam.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // A point is not allowed in a test name, so "vertical.bmp" becomes
                             // "vertical".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// --- Fixed pixels ------------------------------------------------------------

struct FixedPixel {
    const char* name;
    const char* file;
    // Counted from the top left corner, as QImage does, although the file stores its bottom row
    // first.
    int x, y;
    // False asks for sky blue, not merely for some colour other than black.
    bool black;
};

// GoogleTest finds this overload by the type of its argument, so each table type needs its own;
// without one it would print the raw bytes of the row.
void PrintTo(const FixedPixel& row, std::ostream* os) { printName(row, os); }

class PicturePixel : public testing::TestWithParam<FixedPixel> {};

TEST_P(PicturePixel, IsAsDrawn) {
    const FixedPixel& p = GetParam();
    const QImage image = loadPicture(p.file);
    ASSERT_EQ(image.size(), QSize(153, 118));
    EXPECT_EQ(image.pixel(p.x, p.y), p.black ? black : skyBlue);
}

// Most edges are fixed from both sides, by the last black pixel and the blue one next to it: the
// crossbar is black at x 50 and blue at 49. Moving a shape by one pixel therefore breaks at least
// one row.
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
    // First and last column of each run, both included, from left to right as blackRuns returns
    // them.
    std::vector<std::pair<int, int>> runs;
};

void PrintTo(const RowSpans& row, std::ostream* os) { printName(row, os); }

class PictureRow : public testing::TestWithParam<RowSpans> {};

TEST_P(PictureRow, HasExactlyTheseBlackRuns) {
    const RowSpans& row = GetParam();
    const QImage image = loadPicture(row.file);
    ASSERT_EQ(image.size(), QSize(153, 118));
    // Compares the whole list, so a stray black pixel anywhere in the row fails, not just a run of
    // the wrong length.
    EXPECT_EQ(blackRuns(image, row.y), row.runs);
}

// Where shapes overlap, the row holds a single run: the vertical's crossbar from 50 to 99 takes in
// the mast at 73 to 77. The dipole's bar is one pixel shorter at each end in its top and bottom
// rows, which leaves its corners blue.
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
    // This row must hold some black and the rows below it none; only the two checks together fix
    // where the drawing ends.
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
    // The columns next to the mast, which covers x 73 to 77. On a straight line from (61, 32) to
    // (91, 5) the diagonal falls by 0.9 a column, so it passes x 72 near y 22 and x 78 near y 17.
    for (int x : {72, 78}) {
        // The crossbar's row 19 is left out, as it is black in both columns; what remains is the
        // diagonal.
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (y != 19 && isBlack(image, x, y))
                rows.push_back(y);
        // Must stop the test when it fails, since an empty list has no first row to read below.
        ASSERT_EQ(rows.size(), 1u) << "column " << x;
        EXPECT_GE(rows[0], 17) << "column " << x;
        EXPECT_LE(rows[0], 22) << "column " << x;
    }
}

TEST(DipolePicture, FeedLineIsTwoPixelsWideRunningDownToTheRight) {
    const QImage image = loadPicture("dipole.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    // The left pixel of the feed line's top row, directly under the block that ends at y 40.
    int previous = 73;
    for (int y = 41; y <= 91; ++y) {
        const auto runs = blackRuns(image, y);
        ASSERT_EQ(runs.size(), 1u) << "row " << y;
        // Both ends of a run are included, so a difference of 1 means two pixels.
        EXPECT_EQ(runs[0].second - runs[0].first, 1) << "row " << y;
        // The line may stay in its column or move right, never left. It gains only 16 columns, 73
        // to 89, over 50 steps down, so most rows repeat the column above.
        EXPECT_GE(runs[0].first, previous) << "row " << y;
        previous = runs[0].first;
    }
}

// Columns between the elements, where only the boom is black.
TEST(BeamPicture, BoomIsAboutFivePixelsThick) {
    const QImage image = loadPicture("beam.bmp");
    ASSERT_EQ(image.size(), QSize(153, 118));
    // In a column that an element crosses, its pixels could lengthen the run or be met before the
    // boom, so new columns must keep clear of all three.
    for (int x : {35, 45, 80, 95, 115}) {
        int run = 0;
        // Goes down to the first black pixel and measures the run there; the run is then no longer
        // 0, which ends the loop. A column without black leaves 0 and fails the lower limit.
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
    // Starts just beyond the right edge, so the first black pixel found is taken, and each later
    // row counts only if it reaches further left.
    int leftX = image.width(), leftY = 0;
    // Five rows either side of the boom's end at (20, 53). The reflector, running from (14, 10) to
    // (39, 99), is at about x 25 to 28 here, so the leftmost black belongs to the boom.
    for (int y = 48; y <= 58; ++y)
        for (int x = 0; x < leftX; ++x)
            if (isBlack(image, x, y)) { leftX = x; leftY = y; break; }
    EXPECT_NEAR(leftX, 20, 2);
    // A tapered end would have only a pixel or two in its outermost column.
    EXPECT_GE(columnRun(image, leftX, leftY), 4);

    int rightX = -1, rightY = 0;
    // The same search from the other side, around (120, 23). The director is at about x 103 to 107
    // in these rows, left of the boom's end.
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
    // Each row with the number of elements it cuts. Only the director reaches up to row 5; row 15
    // meets all three; by row 65 the director has ended at 54, and by row 90 the driven element at
    // 74, leaving the reflector.
    const std::pair<int, std::size_t> rows[] = {{5, 1}, {15, 3}, {65, 2}, {90, 1}};
    for (const auto& [y, elements] : rows) {
        const auto runs = blackRuns(image, y);
        ASSERT_EQ(runs.size(), elements) << "row " << y;
        for (const auto& [first, last] : runs)
            EXPECT_EQ(last - first, 1) << "row " << y << " at x " << first;
    }
}

// --- The window icon ---------------------------------------------------------

const QRgb navy = qRgb(0, 0, 128);
const QRgb cyan = qRgb(0, 255, 255);
const QRgb white = qRgb(255, 255, 255);

// Keeps the alpha channel, unlike loadPicture, because the clear parts of an icon are checked as
// well.
QImage loadIcon(int size) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    return QImage(picturePath(name.c_str())).convertToFormat(QImage::Format_ARGB32);
}

// The icon as its drawing: '.' clear, '#' navy, 'c' cyan, 'w' white.
std::vector<std::string> art(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Alpha is tested first, so the colour stored under a clear pixel does not matter. The
            // other comparisons include alpha, so a half-transparent navy becomes '?', as does any
            // blended shade, and shows up in the printed rows.
            row += qAlpha(c) == 0 ? '.' : c == navy ? '#' : c == cyan ? 'c' : c == white ? 'w' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The title bar's two drawings, pixel for pixel: the window shows these, not
// a larger one scaled down.
TEST(WindowIcon, SmallSizesAreDrawnPixelForPixel) {
    const std::vector<std::string> sixteen = {
        "................",
        "################",
        "#cccccccccccccc#",
        "#ccccccccccc##c#",
        "#ccccccccccc##c#",
        "#cccccccccccccc#",
        "################",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "#wwwwwwwwwwwwww#",
        "################",
        "................",
    };
    EXPECT_EQ(art(loadIcon(16)), sixteen);
    // Starts with all 32 rows as white body between navy sides; the lines below replace those that
    // differ.
    std::vector<std::string> thirtyTwo(32, "#" + std::string(30, 'w') + "#");
    // Two clear rows above and below, then the navy lines: the top, the divider under the title
    // bar and the bottom.
    thirtyTwo[0] = thirtyTwo[1] = thirtyTwo[30] = thirtyTwo[31] = std::string(32, '.');
    thirtyTwo[2] = thirtyTwo[11] = thirtyTwo[29] = std::string(32, '#');
    // The title bar. Rows 5 to 8 hold the close box, four navy pixels wide and four high: 1 + 24 +
    // 4 + 2 + 1 makes the 32 columns.
    for (int y = 3; y <= 10; ++y)
        thirtyTwo[static_cast<std::size_t>(y)] =
            y >= 5 && y <= 8 ? "#" + std::string(24, 'c') + "####cc#" : "#" + std::string(30, 'c') + "#";
    EXPECT_EQ(art(loadIcon(32)), thirtyTwo);
}

// The parameter is the icon's width and height in pixels. The plain TESTs of the same name do not
// use this class; the prefix given at the instantiation keeps the two groups apart.
class WindowIcon : public testing::TestWithParam<int> {};

// Hard edges in the icon's four colours, each where it belongs: no pixel
// smoothed, as a scaled picture would have it.
TEST_P(WindowIcon, IsAWhiteWindowUnderACyanTitleBar) {
    const int size = GetParam();
    const QImage image = loadIcon(size);
    ASSERT_EQ(image.size(), QSize(size, size));
    // -1 stands for not found yet. Rows are scanned from the top and only the first hit is kept,
    // so each ends as the topmost row with its colour.
    int firstCyanRow = -1, firstWhiteRow = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(qAlpha(c) == 0 || c == navy || c == cyan || c == white)
                << "(" << x << ", " << y << ") is " << QColor::fromRgba(c).name(QColor::HexArgb).toStdString();
            if (c == cyan && firstCyanRow < 0)
                firstCyanRow = y;
            if (c == white && firstWhiteRow < 0)
                firstWhiteRow = y;
        }
    ASSERT_GE(firstCyanRow, 0) << "no cyan title bar";
    ASSERT_GE(firstWhiteRow, 0) << "no white body";
    EXPECT_LT(firstCyanRow, firstWhiteRow);
}

// The outline is as thick on every side, and on the divider under the bar,
// so the white body stands out on a light background too; the close box is
// square.
TEST_P(WindowIcon, HasAnEvenDarkOutlineAndASquareCloseBox) {
    const int size = GetParam();
    const QImage image = loadIcon(size);
    ASSERT_EQ(image.size(), QSize(size, size));
    // Grows to the smallest rectangle around all fully opaque pixels; an empty QRect joined with a
    // pixel is just that pixel. The clear rows above and below the window stay outside, so for
    // size 16 it covers rows 1 to 14.
    QRect opaque;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                opaque |= QRect(x, y, 1, 1);
    // The window must fill the width and at least half of the height, so that the rows picked
    // below lie inside it.
    ASSERT_EQ(opaque.width(), size);
    ASSERT_GE(opaque.height(), size / 2);
    // Counts navy pixels from a point in one direction. The bounds are tested before the pixel is
    // read, so a run that reaches the edge ends there.
    const auto run = [&](int x, int y, int dx, int dy) {
        int n = 0;
        for (; opaque.contains(x, y) && image.pixel(x, y) == navy; x += dx, y += dy)
            ++n;
        return n;
    };
    const int middle = size / 2;
    // The sides are measured in a row of the white body, lifted clear of the bottom line, where
    // the run would go across the whole window. For size 16 that is row 14 - 1 - 2 = 11, and the
    // line is 1 pixel thick.
    const int line = run(opaque.left(), opaque.bottom() - 2 * size / 32 - 2, 1, 0);
    ASSERT_GE(line, 1);
    EXPECT_EQ(run(opaque.right(), opaque.bottom() - 2 * size / 32 - 2, -1, 0), line) << "right side";
    EXPECT_EQ(run(middle, opaque.top(), 0, 1), line) << "top";
    EXPECT_EQ(run(middle, opaque.bottom(), 0, -1), line) << "bottom";
    // Walks from under the top line down through the cyan to the first row of the divider. For
    // size 16 it starts at row 2 and stops at 6. The middle column is used because the close box
    // is near the right end.
    int y = opaque.top() + line;
    while (image.pixel(middle, y) == cyan)
        ++y;
    EXPECT_EQ(run(middle, y, 0, 1), line) << "the line under the title bar";

    // Gathers the navy pixels within the title bar, with the outline left out on all sides; what
    // remains is the close box. For size 16 it is the 2 by 2 square at (12, 3).
    QRect closeBox;
    for (int by = opaque.top() + line; by < y; ++by)
        for (int bx = opaque.left() + line; bx <= opaque.right() - line; ++bx)
            if (image.pixel(bx, by) == navy)
                closeBox |= QRect(bx, by, 1, 1);
    ASSERT_FALSE(closeBox.isEmpty()) << "no close box";
    // Equal sides are enough here, since the box grows with the icon.
    EXPECT_EQ(closeBox.width(), closeBox.height());
}

// ICON_SIZES is a macro from the build that expands to the sizes separated by commas, so a new
// size there is tested without a change here.
std::vector<int> iconSizes() {
    return {ICON_SIZES};
}

INSTANTIATE_TEST_SUITE_P(Installed, WindowIcon, testing::ValuesIn(iconSizes()));

// From 64 pixels up each size is the one of half its size with every pixel
// doubled: the large icons keep the look of the small, the outline growing
// with them.
TEST(WindowIcon, LargeSizesAreTheHalfSizeDoubled) {
    for (const int size : iconSizes()) {
        // The smaller sizes are drawn on their own: 32 has an outline of one pixel like 16, where
        // doubling would give two.
        if (size < 64)
            continue;
        const QImage half = loadIcon(size / 2);
        // Each size from 64 up needs its half in the directory as well.
        ASSERT_EQ(half.size(), QSize(size / 2, size / 2)) << "no icon of " << size / 2 << " pixels";
        // The fast transformation takes the nearest pixel without blending, so doubling turns each
        // pixel into a 2 by 2 block.
        EXPECT_EQ(loadIcon(size), half.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation))
            << size;
    }
}

#ifdef RSVG_CONVERT
// The scalable icon as the desktop's own SVG library draws it at its size,
// pixel for pixel the PNG icon of that size.
TEST(ScalableIcon, IsTheLargestIconAsLibrsvgDrawsIt) {
    // The directory and the picture drawn into it are removed when the test ends, on a failed
    // check too.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("icon.png"));
    QProcess rsvg;
    // Passes the converter's own messages through to the test's output, where they explain a
    // failure.
    rsvg.setProcessChannelMode(QProcess::ForwardedChannels);
    rsvg.start(QStringLiteral(RSVG_CONVERT), {picturePath("icon.svg"), QStringLiteral("-o"), png});
    // Waits up to 60 seconds. This is also false when the program could not be started, and the
    // error string tells which it was.
    ASSERT_TRUE(rsvg.waitForFinished(60000)) << "rsvg-convert (" RSVG_CONVERT "): "
                                             << qPrintable(rsvg.errorString());
    // Checked before the exit code, which means nothing after a crash.
    ASSERT_EQ(rsvg.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(rsvg.exitCode(), 0);
    // Both images must be in the same format for a pixel by pixel comparison, so this uses the one
    // loadIcon uses.
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const QImage expected = loadIcon(512);
    ASSERT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(drawn, expected);
}
#endif

// The Windows icon resource, read with Qt's own .ico reader: the sizes
// Windows asks for, pixel for pixel, alpha included, in the order Windows
// looks them up (the 256-pixel one a PNG inside, as Windows reads it).
TEST(WindowsIcon, HoldsTheSizesOfWindowsPixelForPixel) {
    // The format is named, so Qt uses its icon reader and does not choose one from the file's name
    // or contents.
    QImageReader reader(picturePath("icon.ico"), "ico");
    // The order counts: the loop compares the file's first image with the first size, and so on.
    const int sizes[] = {16, 24, 32, 48, 256};
    ASSERT_EQ(reader.imageCount(), static_cast<int>(std::size(sizes))) << qPrintable(reader.errorString());
    for (const int size : sizes) {
        const QImage expected = loadIcon(size);
        // A PNG that is missing fails here, apart from a fault in the icon file itself.
        ASSERT_FALSE(expected.isNull()) << size;
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << size << ": " << qPrintable(reader.errorString());
        EXPECT_EQ(image, expected) << size;
        // Moves the reader on to the image for the next size. After the last one there is nowhere
        // to go, and the result is not needed.
        reader.jumpToNextImage();
    }
}

} // namespace
