// One stroke painted alone at a scale and a device offset: whatever the
// two, it is a solid run of the same number of device pixels across at
// every step along it, the runs move across by at most one device pixel from
// step to step, it takes in the whole of its end pixels and no more, and
// nothing but its colour and the background appears.

#include "pictures/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vantrelle::pictures::Drawing;
using vantrelle::pictures::Part;
using vantrelle::pictures::Raster;

struct StrokeCase {
    const char* name;
    Part part;
};

struct Row {
    StrokeCase stroke;
    double scale;
    double origin; // the same across and down
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.stroke.name << " at " << row.scale << " from " << row.origin;
}

// Rounds to the nearest device pixel with halves going up, so 62.5 gives 63. The expected ends and
// the expected thickness both go through it.
int edge(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

class StrokePainting : public testing::TestWithParam<Row> {};

TEST_P(StrokePainting, IsOneRunOfEvenWidthAllAlong)
{
    const Row& row = GetParam();
    const Part& p = row.stroke.part;
    const Drawing drawing{160, 120, vantrelle::pictures::skyBlue, {p}};
    // One pixel more than the scaled width of 160 needs, so that paint past the far end would
    // show: scale 1.25 from 0.5 gives ceil(200.5) + 1 = 202.
    const int size = static_cast<int>(std::ceil(row.origin + 160 * row.scale)) + 1;
    const Raster r =
        vantrelle::pictures::render(drawing, row.scale, row.origin, row.origin, size, size);

    // The longer axis is the one walked along; a tie, as in FortyFiveDegrees, counts as flat.
    const bool flat = std::abs(p.x1 - p.x0) >= std::abs(p.y1 - p.y0);
    const int alongFirst = flat ? std::min(p.x0, p.x1) : std::min(p.y0, p.y1);
    const int alongLast = flat ? std::max(p.x0, p.x1) : std::max(p.y0, p.y1);
    const int from = edge(row.origin + alongFirst * row.scale);
    // The end pixel belongs to the stroke, hence the + 1 before scaling. Horizontal at 1.25 from 0
    // runs from edge(62.5) = 63 up to, not including, edge(125) = 125.
    const int to = edge(row.origin + (alongLast + 1) * row.scale); // one past
    const int thick = std::max(1, edge(p.width * row.scale));
    const auto pixel = [&](int along, int across) {
        return flat ? r.pixel(along, across) : r.pixel(across, along);
    };

    // Negative until the first painted step, which has no earlier run to be compared with.
    int previousStart = -1;
    for (int along = 0; along < size; ++along) {
        std::vector<int> black;
        for (int across = 0; across < size; ++across) {
            const auto c = pixel(along, across);
            ASSERT_TRUE(c == vantrelle::pictures::black || c == vantrelle::pictures::skyBlue ||
                        c == vantrelle::pictures::clear)
                << "device pixel " << along << " along, " << across << " across";
            if (c == vantrelle::pictures::black)
                black.push_back(across);
        }
        if (along < from || along >= to) {
            EXPECT_TRUE(black.empty()) << "black beyond the end pixels, " << along << " along";
            continue;
        }
        // Has to be an ASSERT: thick is at least 1, so past this line black is not empty and
        // front() and back() are valid.
        ASSERT_EQ(static_cast<int>(black.size()), thick) << along << " along";
        // With the count already equal to thick, an equal span leaves no room for a gap: pixels 4,
        // 5 and 7 count 3 but span 4.
        EXPECT_EQ(black.back() - black.front() + 1, thick) << "a gap, " << along << " along";
        if (previousStart >= 0) {
            EXPECT_LE(std::abs(black.front() - previousStart), 1) << along << " along";
        }
        previousStart = black.front();
    }
}

const StrokeCase strokes[] = {
    {"BoomFlatRising", {Part::Shape::Stroke, 20, 53, 120, 23, 5, -2}},
    {"ElementSteep", {Part::Shape::Stroke, 14, 10, 39, 99, 2, 0}},
    {"FeedLineSteep", {Part::Shape::Stroke, 73, 41, 89, 91, 2, 0}},
    {"DiagonalDrawnRightToLeft", {Part::Shape::Stroke, 91, 5, 61, 32, 1, 0}},
    {"FortyFiveDegrees", {Part::Shape::Stroke, 10, 10, 50, 50, 1, 0}},
    {"Horizontal", {Part::Shape::Stroke, 50, 19, 99, 19, 1, 0}},
    {"Vertical", {Part::Shape::Stroke, 75, 10, 75, 74, 3, -1}},
};

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const StrokeCase& s : strokes)
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
            for (const double origin : {0.0, 0.25, 0.5})
                all.push_back({s, scale, origin});
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Scales, StrokePainting, testing::ValuesIn(rows()), [](const testing::TestParamInfo<Row>& info) {
        // Test names may not hold a decimal point, so 1.25 from 0.25 becomes "_at_125_from_25".
        const auto hundredths = [](double v) { return std::to_string(std::lround(v * 100)); };
        return std::string(info.param.stroke.name) + "_at_" + hundredths(info.param.scale) +
               "_from_" + hundredths(info.param.origin);
    });

} // namespace

namespace {

// A launcher cuts its own shape out of a maskable icon, keeping at least the
// circle of 80% of its size: the window must lie inside it, on a ground
// opaque to the edges.
TEST(MaskableIcon, IsOpaqueWithTheWindowInsideTheKeptCircle)
{
    for (const int size : {48, 192, 512}) {
        const Raster r = vantrelle::pictures::render(vantrelle::pictures::maskableIcon(size));
        ASSERT_EQ(r.width, size);
        ASSERT_EQ(r.height, size);
        int window = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const auto pixel = r.pixel(x, y);
                ASSERT_EQ(pixel >> 24, 0xFFu) << size << ": (" << x << ", " << y << ") is not opaque";
                if (pixel == vantrelle::pictures::skyBlue)
                    continue;
                ++window;
                // The pixel's corner farthest from the centre.
                const double dx = std::max(std::abs(x - size / 2.0), std::abs(x + 1 - size / 2.0));
                const double dy = std::max(std::abs(y - size / 2.0), std::abs(y + 1 - size / 2.0));
                EXPECT_LE(std::hypot(dx, dy), 0.4 * size) << size << ": (" << x << ", " << y << ")";
            }
        EXPECT_GT(window, size * size / 4) << size << ": the window is too small to see";
    }
}

} // namespace
