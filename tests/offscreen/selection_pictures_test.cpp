// The selection buttons' pictures as the screen shows them, at the scale
// that QT_SCALE_FACTOR asks for (the test runs at 1, 1.25, 1.5 and 2),
// checked against the picture files that the build writes:
//
// - each drawing is whole on its button: every black pixel of the file is
//   on the face, clear of the bevel and the caption; at one device pixel per
//   pixel the button shows the file's very pixels;
// - only sky blue and black appear in the picture;
// - every stroke is as thick, in device pixels, all along it, and its edges
//   move by single device pixels: neither beaded nor stair-stepped, as a
//   picture scaled pixel by pixel would be.
//
// And the window's icon, which the title bar and the task bar show at 16 and
// 32 pixels: those two drawings are the icon files' own, not one of them
// scaled.

#include "form1_test_support.h"

#include "window/command3d.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::fromUtf8;
using vantrelle::verticalDesign;
using vantrelle::testing::control;
using vantrelle::testing::selectButton;
using vantrelle::testing::showActive;

namespace {

const QRgb skyBlue = qRgb(0, 128, 255);
const QRgb black = qRgb(0, 0, 0);

// The raised bevel around a button's face, in pixels.
constexpr int bevel = 2;

QImage pictureFile(const QString& name)
{
    return QImage(QString::fromUtf8(PICTURE_DIR) + u'/' + name)
        .convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel of the colour; empty if none.
QRect boundsOf(const QImage& image, QRgb colour, const QRect& within)
{
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class SelectionPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void scaleIsAsAsked();
    void drawingIsWholeOnTheFace_data();
    void drawingIsWholeOnTheFace();
    void strokeKeepsItsWidth_data();
    void strokeKeepsItsWidth();
    void windowIconIsTheSmallIconFiles();

private:
    // The device pixel edge of a logical coordinate.
    int device(qreal logical) const { return static_cast<int>(std::floor(logical * m_scale + 0.5)); }
    // The button as the window shows it, in device pixels, from its top-left
    // corner.
    QImage grabButton(const Command3D& button) const;
    // Where the picture file's top-left corner lies on the button, in
    // logical pixels, found from where its black pixels are; nothing when
    // the drawing on the screen is not the file's.
    std::optional<QPoint> locate(const QImage& shown, const QRect& area, const QImage& file,
                                 QString* why) const;
    QString save(const QImage& image, const QString& name) const;

    std::unique_ptr<Form1> m_window;
    qreal m_scale = 1;
};

void SelectionPicturesTest::initTestCase()
{
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
    m_scale = m_window->devicePixelRatioF();
}

void SelectionPicturesTest::cleanupTestCase()
{
    m_window.reset();
}

QImage SelectionPicturesTest::grabButton(const Command3D& button) const
{
    const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect box = button.geometry();
    const QRect device(QPoint(this->device(box.left()), this->device(box.top())),
                       QPoint(this->device(box.left() + box.width()) - 1,
                              this->device(box.top() + box.height()) - 1));
    return window.copy(device);
}

QString SelectionPicturesTest::save(const QImage& image, const QString& name) const
{
    return vantrelle::testing::saveForFailure(image, QStringLiteral("selection_") + name, m_scale);
}

void SelectionPicturesTest::scaleIsAsAsked()
{
    // Without the scale asked for, every other test here would check 96 DPI.
    const qreal asked = vantrelle::testing::askedScale();
    QVERIFY2(asked > 0, "run this test with QT_SCALE_FACTOR set");
    QCOMPARE(m_scale, asked);
    QCOMPARE(m_window->grab().toImage().devicePixelRatio(), asked);
}

std::optional<QPoint> SelectionPicturesTest::locate(const QImage& shown, const QRect& area,
                                                    const QImage& file, QString* why) const
{
    const QRect fileBlack = boundsOf(file, black, file.rect());
    const QRect shownBlack = boundsOf(shown, black, area);
    if (shownBlack.isEmpty()) {
        *why = QStringLiteral("no black on the button");
        return std::nullopt;
    }
    const auto isBlack = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < file.width() && y < file.height() &&
               file.pixel(x, y) == black;
    };

    // How many pixels disagree with the file placed at the logical point:
    // at one device pixel per pixel, every pixel of the file that the area
    // shows must be on the screen as it is; at other scales every black
    // pixel of the file must have black on the screen where it lies (give or
    // take a device pixel), and all black on the screen must lie at black
    // pixels of the file (give or take a pixel). Black pixels of the file
    // that lie outside the area count as well: they are not on the screen.
    const auto disagreements = [&](QPoint corner) {
        int count = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x) {
                const QRect cell(QPoint(device(corner.x() + x), device(corner.y() + y)),
                                 QPoint(device(corner.x() + x + 1) - 1,
                                        device(corner.y() + y + 1) - 1));
                if (!area.contains(cell)) {
                    count += isBlack(x, y);
                    continue;
                }
                if (m_scale == 1) {
                    count += shown.pixel(cell.topLeft()) != file.pixel(x, y);
                    continue;
                }
                if (!isBlack(x, y))
                    continue;
                const QRect near = cell.adjusted(-1, -1, 1, 1).intersected(area);
                bool found = false;
                for (int dy = near.top(); dy <= near.bottom() && !found; ++dy)
                    for (int dx = near.left(); dx <= near.right() && !found; ++dx)
                        found = shown.pixel(dx, dy) == black;
                count += !found;
            }
        if (m_scale == 1)
            return count;
        for (int dy = area.top(); dy <= area.bottom(); ++dy)
            for (int dx = area.left(); dx <= area.right(); ++dx) {
                if (shown.pixel(dx, dy) != black)
                    continue;
                const int x = static_cast<int>(std::floor((dx + 0.5) / m_scale)) - corner.x();
                const int y = static_cast<int>(std::floor((dy + 0.5) / m_scale)) - corner.y();
                bool found = false;
                for (int ny = y - 1; ny <= y + 1 && !found; ++ny)
                    for (int nx = x - 1; nx <= x + 1 && !found; ++nx)
                        found = isBlack(nx, ny);
                count += !found;
            }
        return count;
    };

    const QPoint guess(qRound(shownBlack.left() / m_scale) - fileBlack.left(),
                       qRound(shownBlack.top() / m_scale) - fileBlack.top());
    int best = std::numeric_limits<int>::max();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint corner = guess + QPoint(dx, dy);
            const int count = disagreements(corner);
            if (count == 0)
                return corner;
            best = std::min(best, count);
        }
    *why = QStringLiteral("at best %1 pixels disagree with the picture file near (%2, %3)")
               .arg(best)
               .arg(guess.x())
               .arg(guess.y());
    return std::nullopt;
}

void SelectionPicturesTest::drawingIsWholeOnTheFace_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("pressed");

    for (const auto& [design, file] :
         {std::pair{&verticalDesign, "vertical.bmp"}, {&dipoleDesign, "dipole.bmp"},
          {&beamDesign, "beam.bmp"}})
        for (const bool pressed : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(
                fromUtf8(design->name), pressed ? QStringLiteral("pressed in")
                                                : QStringLiteral("raised"))))
                << selectButton(*design) << QString::fromLatin1(file) << pressed;
}

void SelectionPicturesTest::drawingIsWholeOnTheFace()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(bool, pressed);

    auto* target = control<Command3D>(*m_window, button);
    QVERIFY(target);
    const QImage picture = pictureFile(file);
    QCOMPARE(picture.size(), QSize(153, 118));
    target->setDown(pressed);
    const QImage shown = grabButton(*target);
    target->setDown(false);
    const QString name = button + (pressed ? QStringLiteral("_pressed") : QString());

    // The picture is the sky blue area, within the face: clear of the bevel.
    const QSize size = target->size();
    const QRect face(QPoint(device(bevel), device(bevel)),
                     QPoint(device(size.width() - bevel) - 1, device(size.height() - bevel) - 1));
    const QRect area = boundsOf(shown, skyBlue, shown.rect());
    QVERIFY(!area.isEmpty());
    QVERIFY2(face.contains(area), qPrintable(save(shown, name)));

    // Nothing in it but the two colours: no caption over it, no colour mixed
    // in by smoothing.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = shown.pixel(x, y);
            if (c != skyBlue && c != black)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) of the picture is %3; "
                                                "the button is in %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(c).name(), save(shown, name))));
        }

    // The caption shows above it.
    int ink = 0;
    for (int y = face.top(); y < area.top(); ++y)
        for (int x = face.left(); x <= face.right(); ++x)
            ink += qGray(shown.pixel(x, y)) < 96;
    QVERIFY2(ink > 20 * m_scale * m_scale, qPrintable(save(shown, name)));

    QString why;
    const std::optional<QPoint> corner = locate(shown, area, picture, &why);
    QVERIFY2(corner, qPrintable(why + QStringLiteral("; the button is in ") + save(shown, name)));
}

void SelectionPicturesTest::strokeKeepsItsWidth_data()
{
    // Each stroke by the middle line of its run of pixels across, in pixels
    // of the picture file with pixel (x, y) covering x to x + 1: its ends,
    // its width across, whether it runs flatter than 45 degrees (then its
    // width is measured down a column, else along a row), and the stretch of
    // it, as first and last pixel along, where no other stroke comes near.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const auto row = [](const char* name, const QString& button, const char* file, QPointF from,
                        QPointF to, qreal width, bool flat, int first, int last) {
        QTest::newRow(name) << button << QString::fromLatin1(file) << from << to << width << flat
                            << first << last;
    };
    const QString v = selectButton(verticalDesign);
    const QString d = selectButton(dipoleDesign);
    const QString b = selectButton(beamDesign);
    row("Vertical mast", v, "vertical.bmp", {75.5, 10}, {75.5, 74}, 5, false, 24, 72);
    row("Vertical crossbar left", v, "vertical.bmp", {50, 19.5}, {100, 19.5}, 1, true, 51, 71);
    row("Vertical crossbar right", v, "vertical.bmp", {50, 19.5}, {100, 19.5}, 1, true, 80, 98);
    row("Vertical diagonal low", v, "vertical.bmp", {61.5, 32.5}, {91.5, 5.5}, 1, true, 62, 71);
    row("Vertical diagonal high", v, "vertical.bmp", {61.5, 32.5}, {91.5, 5.5}, 1, true, 80, 90);
    row("Dipole element left", d, "dipole.bmp", {18, 25.5}, {137, 25.5}, 5, true, 20, 65);
    row("Dipole element right", d, "dipole.bmp", {18, 25.5}, {137, 25.5}, 5, true, 82, 134);
    row("Dipole feed line", d, "dipole.bmp", {74, 41.5}, {90, 91.5}, 2, false, 42, 90);
    row("Beam boom left", b, "beam.bmp", {20.5, 53.5}, {120.5, 23.5}, 5, true, 33, 54);
    row("Beam boom middle", b, "beam.bmp", {20.5, 53.5}, {120.5, 23.5}, 5, true, 66, 100);
    row("Beam boom right", b, "beam.bmp", {20.5, 53.5}, {120.5, 23.5}, 5, true, 112, 119);
    row("Beam reflector top", b, "beam.bmp", {15, 10.5}, {40, 99.5}, 2, false, 11, 44);
    row("Beam reflector bottom", b, "beam.bmp", {15, 10.5}, {40, 99.5}, 2, false, 59, 98);
    row("Beam driven top", b, "beam.bmp", {51, 9.5}, {71, 74.5}, 2, false, 10, 35);
    row("Beam driven bottom", b, "beam.bmp", {51, 9.5}, {71, 74.5}, 2, false, 49, 73);
    row("Beam director top", b, "beam.bmp", {98, 2.5}, {117, 54.5}, 2, false, 3, 21);
    row("Beam director bottom", b, "beam.bmp", {98, 2.5}, {117, 54.5}, 2, false, 35, 53);
}

void SelectionPicturesTest::strokeKeepsItsWidth()
{
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(qreal, width);
    QFETCH(bool, flat);
    QFETCH(int, first);
    QFETCH(int, last);

    auto* target = control<Command3D>(*m_window, button);
    QVERIFY(target);
    const QImage shown = grabButton(*target);
    const QRect area = boundsOf(shown, skyBlue, shown.rect());
    QString why;
    const std::optional<QPoint> corner = locate(shown, area, pictureFile(file), &why);
    QVERIFY2(corner, qPrintable(why));

    // Along and across the stroke, in the picture's logical pixels and the
    // button's device pixels.
    const qreal a0 = flat ? from.x() : from.y(), a1 = flat ? to.x() : to.y();
    const qreal c0 = flat ? from.y() : from.x(), c1 = flat ? to.y() : to.x();
    const int alongCorner = flat ? corner->x() : corner->y();
    const int acrossCorner = flat ? corner->y() : corner->x();
    const auto isBlack = [&](int along, int across) {
        const QPoint p = flat ? QPoint(along, across) : QPoint(across, along);
        return area.contains(p) && shown.pixel(p) == black;
    };

    struct Run {
        int start, length;
    };
    std::vector<Run> runs;
    for (int along = device(alongCorner + first); along < device(alongCorner + last + 1);
         ++along) {
        const qreal u = (along + 0.5) / m_scale - alongCorner;
        const qreal centre = (acrossCorner + c0 + (u - a0) * (c1 - c0) / (a1 - a0)) * m_scale;
        int across = static_cast<int>(std::floor(centre));
        for (int step = 1; !isBlack(along, across) && step <= 4; ++step)
            across += (step % 2 ? step : -step);
        if (!isBlack(along, across))
            QFAIL(qPrintable(QStringLiteral("no black across the stroke at device pixel %1 "
                                            "along; the button is in %2")
                                 .arg(along)
                                 .arg(save(shown, button))));
        int start = across, end = across;
        while (isBlack(along, start - 1))
            --start;
        while (isBlack(along, end + 1))
            ++end;
        runs.push_back({start, end - start + 1});
    }
    QVERIFY(runs.size() >= 6);

    // As thick all along: within one device pixel everywhere, and exactly
    // the same nearly everywhere. A one-pixel line scaled by 1.5 pixel by
    // pixel is one device pixel thick at every other pixel and two at the
    // rest, which the eye sees as beads.
    std::map<int, int> lengths;
    for (const Run& run : runs)
        ++lengths[run.length];
    const auto [shortest, longest] = std::ranges::minmax(runs, {}, &Run::length);
    const auto mostCommon =
        std::ranges::max_element(lengths, {}, [](const auto& entry) { return entry.second; });
    const QString seen = [&] {
        QStringList list;
        for (const auto& [length, count] : lengths)
            list.append(QStringLiteral("%1 x %2").arg(count).arg(length));
        return list.join(QStringLiteral(", "));
    }();
    QVERIFY2(longest.length - shortest.length <= 1, qPrintable(seen));
    QVERIFY2(mostCommon->second * 10 >= static_cast<int>(runs.size()) * 9, qPrintable(seen));
    QVERIFY2(std::abs(mostCommon->first - width * m_scale) <= 1, qPrintable(seen));

    // Its edge moves across by one device pixel at a time: a picture scaled
    // pixel by pixel moves it by whole scaled pixels, two device pixels at
    // a scale of 2, in steps.
    for (std::size_t i = 1; i < runs.size(); ++i)
        QVERIFY2(std::abs(runs[i].start - runs[i - 1].start) <= 1,
                 qPrintable(QStringLiteral("the edge jumps from %1 to %2 across")
                                .arg(runs[i - 1].start)
                                .arg(runs[i].start)));
}

void SelectionPicturesTest::windowIconIsTheSmallIconFiles()
{
    const QIcon icon = m_window->windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    for (const int size : {16, 32}) {
        const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage file = QImage(QStringLiteral(PICTURE_DIR "/icon-%1.png").arg(size))
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!file.isNull(), "no icon file");
        QVERIFY2(shown == file, qPrintable(save(shown, QStringLiteral("icon-%1").arg(size))));
    }
}

VANTRELLE_WINDOW_TEST_MAIN(SelectionPicturesTest)

#include "selection_pictures_test.moc"
