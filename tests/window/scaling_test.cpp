// Form1 drawn at more device pixels than logical pixels, as on a high-density
// screen: the test runs with QT_SCALE_FACTOR set (2 and 1.5) and reads the
// grabbed window in device pixels. Borders and lines must stay solid and on
// whole device pixels, neighbouring cells must still share one dividing
// line, nothing may be drawn outside the controls, and the selection
// pictures must be their pictures, scaled.

#include "form1_test_support.h"

#include "command3d.h"
#include "lineshape.h"

#include <QDir>
#include <QFrame>
#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using vantrelle::Command3D;
using vantrelle::Form1;
using vantrelle::LineShape;
using vantrelle::testing::showActive;

namespace {

const QRgb cyan = qRgb(0, 255, 255);

bool isDark(QRgb pixel)
{
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

enum class Edge { Left, Right, Top, Bottom };

using Channel = int (*)(QRgb);
constexpr Channel channels[] = {qRed, qGreen, qBlue};

} // namespace

Q_DECLARE_METATYPE(Edge)

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windowIsScaled();
    void edges_data();
    void edges();
    void lines_data();
    void lines();
    void nothingOutsideTheControls();
    void pictures_data();
    void pictures();

private:
    // The device pixel where a logical coordinate starts.
    int device(int logical) const { return static_cast<int>(std::lround(logical * m_scale)); }
    // How many device pixels a one-pixel border is thick.
    int borderThickness() const { return std::max(1, static_cast<int>(std::lround(m_scale))); }
    QString saveImage() const;

    std::unique_ptr<Form1> m_window;
    QImage m_image;
    qreal m_scale = 1;
};

void ScalingTest::initTestCase()
{
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
    m_image = m_window->grab().toImage();
    m_scale = m_image.devicePixelRatio();
}

void ScalingTest::cleanupTestCase()
{
    m_window.reset();
}

QString ScalingTest::saveImage() const
{
    const QString saved =
        QDir::temp().filePath(QStringLiteral("form1_scaled_%1.png").arg(m_scale * 100));
    m_image.save(saved);
    return saved;
}

void ScalingTest::windowIsScaled()
{
    // Without the scale asked for, every other test here would check 96 DPI.
    bool ok = false;
    const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    QVERIFY2(ok, "run this test with QT_SCALE_FACTOR set");
    QCOMPARE(m_scale, asked);
    QCOMPARE(m_image.size(), QSize(device(644), device(445)));
}

void ScalingTest::edges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Edge>("edge");

    const QList<QWidget*> children =
        m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const auto* frame = qobject_cast<QFrame*>(child);
        const bool bordered = (frame && frame->frameShape() == QFrame::Box)
                              || qobject_cast<QLineEdit*>(child);
        if (!bordered)
            continue;
        const QString name = child->objectName();
        for (const auto& [edge, side] : {std::pair{Edge::Left, "left"}, {Edge::Right, "right"},
                                         {Edge::Top, "top"}, {Edge::Bottom, "bottom"}}) {
            QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(side)))
                << name << edge;
        }
    }
}

void ScalingTest::edges()
{
    // Each edge is one solid line of whole device pixels, as thick as a pixel
    // is wide, where the control's box starts or ends. Where two cells
    // overlap by a pixel, the right edge of one and the left edge of the
    // other are the same line: crossing it meets one line, not two.
    QFETCH(QString, name);
    QFETCH(Edge, edge);

    const auto* widget = m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    const QRect box = widget->geometry();
    const int t = borderThickness();
    const bool vertical = edge == Edge::Left || edge == Edge::Right;

    // The device pixels of the edge's line: [from, to) across, [alongFrom,
    // alongTo) along it.
    int from = 0;
    switch (edge) {
    case Edge::Left: from = device(box.left()); break;
    case Edge::Right: from = device(box.left() + box.width()) - t; break;
    case Edge::Top: from = device(box.top()); break;
    case Edge::Bottom: from = device(box.top() + box.height()) - t; break;
    }
    const int alongFrom = vertical ? device(box.top()) : device(box.left());
    const int alongTo =
        vertical ? device(box.top() + box.height()) : device(box.left() + box.width());

    const auto pixel = [&](int across, int along) {
        return vertical ? m_image.pixel(across, along) : m_image.pixel(along, across);
    };

    // Across the middle of the edge: light, the line, light.
    const int middle = (alongFrom + alongTo) / 2;
    QString seen;
    for (int across = from - 2; across < from + t + 2; ++across)
        seen.append(isDark(pixel(across, middle)) ? QLatin1Char('#') : QLatin1Char('c'));
    const QString expected = QStringLiteral("cc") + QString(t, QLatin1Char('#')) +
                             QStringLiteral("cc");
    if (seen != expected)
        qWarning("the grabbed window is in %s", qPrintable(saveImage()));
    QCOMPARE(seen, expected);

    // Along the whole edge, every pixel of the line is dark.
    for (int along = alongFrom; along < alongTo; ++along) {
        for (int across = from; across < from + t; ++across) {
            if (!isDark(pixel(across, along))) {
                qWarning("the grabbed window is in %s", qPrintable(saveImage()));
                QFAIL(qPrintable(QStringLiteral("gap in the line at device pixel %1 along, %2 "
                                                "across")
                                     .arg(along)
                                     .arg(across)));
            }
        }
    }
}

void ScalingTest::lines_data()
{
    QTest::addColumn<QString>("name");
    for (const LineShape* line : m_window->findChildren<LineShape*>(Qt::FindDirectChildrenOnly))
        QTest::newRow(qPrintable(line->objectName())) << line->objectName();
}

void ScalingTest::lines()
{
    // A line two pixels wide is a solid bar of device pixels, twice as thick
    // as a pixel is wide, and nothing dark lies beside it across its middle.
    QFETCH(QString, name);
    const auto* line = m_window->findChild<LineShape*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(line);
    const QRect box = line->geometry();
    const QRect bar(QPoint(device(box.left()), device(box.top())),
                    QPoint(device(box.left() + box.width()) - 1,
                           device(box.top() + box.height()) - 1));
    const bool horizontal = box.width() > box.height();
    QCOMPARE(horizontal ? bar.height() : bar.width(),
             static_cast<int>(std::lround(2 * m_scale)));

    for (int y = bar.top(); y <= bar.bottom(); ++y)
        for (int x = bar.left(); x <= bar.right(); ++x)
            if (!isDark(m_image.pixel(x, y))) {
                qWarning("the grabbed window is in %s", qPrintable(saveImage()));
                QFAIL(qPrintable(QStringLiteral("gap in the line at device pixel (%1, %2)")
                                     .arg(x)
                                     .arg(y)));
            }

    const QPoint middle = bar.center();
    if (horizontal) {
        QVERIFY(!isDark(m_image.pixel(middle.x(), bar.top() - 1)));
        QVERIFY(!isDark(m_image.pixel(middle.x(), bar.bottom() + 1)));
    } else {
        QVERIFY(!isDark(m_image.pixel(bar.left() - 1, middle.y())));
        QVERIFY(!isDark(m_image.pixel(bar.right() + 1, middle.y())));
    }
}

void ScalingTest::nothingOutsideTheControls()
{
    // Every device pixel that lies wholly outside the controls' boxes shows
    // the window's cyan: no control draws beyond its box when scaled.
    QRegion covered;
    for (const QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        covered += child->geometry();

    int wrong = 0;
    QPoint first;
    for (int y = 0; y < m_image.height(); ++y) {
        const int top = static_cast<int>(std::floor(y / m_scale));
        const int bottom = static_cast<int>(std::ceil((y + 1) / m_scale)) - 1;
        for (int x = 0; x < m_image.width(); ++x) {
            const int left = static_cast<int>(std::floor(x / m_scale));
            const int right = static_cast<int>(std::ceil((x + 1) / m_scale)) - 1;
            if (covered.intersects(QRect(QPoint(left, top), QPoint(right, bottom))))
                continue;
            if (m_image.pixel(x, y) != cyan && wrong++ == 0)
                first = QPoint(x, y);
        }
    }
    if (wrong)
        qWarning("the grabbed window is in %s", qPrintable(saveImage()));
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 device pixels outside the controls are "
                                                   "not cyan, the first at (%2, %3)")
                                        .arg(wrong)
                                        .arg(first.x())
                                        .arg(first.y())));
}

void ScalingTest::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Vertical") << QStringLiteral("Command3D1");
    QTest::newRow("Dipole") << QStringLiteral("Command3D2");
    QTest::newRow("Beam") << QStringLiteral("Command3D3");
}

void ScalingTest::pictures()
{
    // The button shows its picture scaled up: wherever the picture lies on
    // the button's face, each device pixel has the colour of the picture's
    // pixel under it, or, where two colours of the picture meet under one
    // device pixel, a colour between them. So the Vertical's mast is a black
    // bar at the scaled place, and nothing else appears in the picture.
    QFETCH(QString, name);
    const auto* button = m_window->findChild<Command3D*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(button);
    const QImage picture = QImage(button->picturePath()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(153, 118));

    // The part of the face well inside the bevel, in logical pixels of the
    // window.
    const QRect face = button->geometry().adjusted(3, 3, -3, -3);

    // How many device pixels inside the face disagree with the picture when
    // it lies with its top-left corner at the given logical point. A device
    // pixel agrees when its colour lies between the colours of the picture's
    // pixels under it; at a fractional scale also of those that a smooth
    // scaling mixes in at its centre.
    const bool fractional = m_scale != std::round(m_scale);
    const auto sources = [&](int d, int corner, int size) {
        int first = static_cast<int>(std::floor(d / m_scale - corner));
        int last = static_cast<int>(std::ceil((d + 1) / m_scale - corner)) - 1;
        if (fractional) {
            const qreal centre = (d + 0.5) / m_scale - corner;
            first = std::min(first, static_cast<int>(std::floor(centre - 0.5)));
            last = std::max(last, static_cast<int>(std::floor(centre + 0.5)));
        }
        return std::pair{std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
    };
    const auto mismatches = [&](QPoint corner, int limit, int step) {
        int count = 0;
        const QRect shown = QRect(corner, picture.size()).intersected(face);
        for (int y = device(shown.top()); y < device(shown.bottom() + 1); y += step) {
            const auto [y0, y1] = sources(y, corner.y(), picture.height());
            for (int x = device(shown.left()); x < device(shown.right() + 1); x += step) {
                const auto [x0, x1] = sources(x, corner.x(), picture.width());
                const QRgb seen = m_image.pixel(x, y);
                bool between = true;
                for (const Channel channel : channels) {
                    int low = 255;
                    int high = 0;
                    for (int sy = y0; sy <= y1; ++sy)
                        for (int sx = x0; sx <= x1; ++sx) {
                            low = std::min(low, channel(picture.pixel(sx, sy)));
                            high = std::max(high, channel(picture.pixel(sx, sy)));
                        }
                    between = between && channel(seen) >= low && channel(seen) <= high;
                }
                if (!between && ++count >= limit)
                    return count;
            }
        }
        return count;
    };

    // Find where the picture lies, somewhere near the face's top and across
    // it: a quick look at every seventh device pixel first, then all of them.
    QPoint best;
    int bestCount = std::numeric_limits<int>::max();
    const QPoint origin = button->geometry().topLeft();
    for (int dy = 0; dy <= 40 && bestCount > 0; ++dy)
        for (int dx = -20; dx <= 20 && bestCount > 0; ++dx) {
            const QPoint corner = origin + QPoint(dx, dy);
            if (bestCount < std::numeric_limits<int>::max() && mismatches(corner, 1, 7) > 0)
                continue;
            const int count = mismatches(corner, bestCount, 1);
            if (count < bestCount) {
                bestCount = count;
                best = corner;
            }
        }
    if (bestCount > 0)
        qWarning("the grabbed window is in %s", qPrintable(saveImage()));
    QVERIFY2(bestCount == 0,
             qPrintable(QStringLiteral("at best %1 device pixels differ from the picture placed "
                                       "at (%2, %3)")
                            .arg(bestCount)
                            .arg(best.x())
                            .arg(best.y())));
    // The picture was found below the caption, so most of it is on the face.
    QVERIFY(QRect(best, picture.size()).intersected(face).height() > 60);
}

VANTRELLE_WINDOW_TEST_MAIN(ScalingTest)

#include "scaling_test.moc"
