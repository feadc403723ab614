// Form1 drawn at more device pixels than logical pixels, as on a high-density
// screen: the test runs with QT_SCALE_FACTOR set (2, 1.75, 1.5 and 1.25) and
// reads the grabbed window in device pixels. Borders and lines must stay
// solid and on whole device pixels, neighbouring cells must still share one
// dividing line, and nothing may be drawn outside the controls. The
// selection pictures at these scales are selection_pictures_test's.

#include "form1_test_support.h"

#include "window/command3d.h"
#include "window/lineshape.h"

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
    return vantrelle::testing::saveForFailure(m_image, QStringLiteral("form1_scaled"), m_scale);
}

void ScalingTest::windowIsScaled()
{
    // Without the scale asked for, every other test here would check 96 DPI.
    const qreal asked = vantrelle::testing::askedScale();
    QVERIFY2(asked > 0, "run this test with QT_SCALE_FACTOR set");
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

VANTRELLE_WINDOW_TEST_MAIN(ScalingTest)

#include "scaling_test.moc"
