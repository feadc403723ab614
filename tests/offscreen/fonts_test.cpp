// The window's fonts as they are found on the machine. It was designed in
// "Comic Sans MS" and "MS Sans Serif", which Linux does not have: Comic Neue
// stands in for the first, an installed sans-serif for both where Comic Neue
// is missing. Whichever stands in, the window shows exactly what it showed
// when it asked for the designed faces by name; the font is bold, keeps its
// size in pixels at any screen density, and every fixed caption fits its box.
//
// The test runs as it is, without Comic Neue (a font configuration that
// holds only the sans-serifs), and on a screen of 120 dots per inch.

#include "form1_test_support.h"

#include "window/command3d.h"
#include "window/lineshape.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QScreen>

#include <QDir>
#include <QMap>

#include <algorithm>
#include <memory>

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::Design;
using vantrelle::designList;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::LineShape;
using vantrelle::Result;
using vantrelle::verticalDesign;
using vantrelle::testing::calculateButton;
using vantrelle::testing::designedFont;
using vantrelle::testing::endProgram;
using vantrelle::testing::faceDifference;
using vantrelle::testing::frequencyField;
using vantrelle::testing::labelOf;
using vantrelle::testing::selectButton;
using vantrelle::testing::spacingField;
using vantrelle::testing::statusLabel;

namespace {

// The stand-ins in the order the window prefers them.
const QStringList comicStandIns = {QStringLiteral("Comic Neue"),
                                   QStringLiteral("Liberation Sans"),
                                   QStringLiteral("DejaVu Sans")};
const QStringList sansSerifStandIns = {QStringLiteral("Liberation Sans"),
                                       QStringLiteral("DejaVu Sans")};

QString firstInstalled(const QStringList& families)
{
    for (const QString& family : families)
        if (QFontDatabase::hasFamily(family))
            return family;
    return {};
}

// The labels whose captions no command changes.
const char* const fixedLabels[] = {"Label1",  "Label2",  "Label3",  "Label5",  "Label8",
                                   "Label10", "Label12", "Label14", "Label16", "Label18",
                                   "Label20", "Label21", "Label23", "Label25"};

// The seven buttons: the selections, the Calculate buttons, End Program.
QStringList buttons()
{
    QStringList names;
    for (const Design* design : designList)
        names << selectButton(*design);
    for (const Design* design : designList)
        names << calculateButton(*design);
    return names << endProgram();
}

// Where a label draws its text: inside its frame and margin, moved right and
// down by its indent, as QLabel lays out left and top aligned text.
QRect textArea(const QLabel& label)
{
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (label.alignment() & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (label.alignment() & Qt::AlignTop)
            area.setTop(area.top() + indent);
    }
    return area;
}

// The width of a button's bevel, inside which its face shows the caption.
constexpr int bevel = 2;

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void standIns_data();
    void standIns();
    void windowAsDesigned();
    void pixelSizeAtAnyDensity_data();
    void pixelSizeAtAnyDensity();
    void labelCaptionsFit_data();
    void labelCaptionsFit();
    void buttonCaptionsFit_data();
    void buttonCaptionsFit();

private:
    std::unique_ptr<Form1> m_window;
};

void FontsTest::initTestCase()
{
    if (qEnvironmentVariableIsSet("VANTRELLE_WITHOUT_COMIC_NEUE"))
        QVERIFY2(!QFontDatabase::hasFamily(QStringLiteral("Comic Neue")),
                 "the font configuration for this run still has Comic Neue");
    QVERIFY2(!firstInstalled(sansSerifStandIns).isEmpty(), "no stand-in font is installed");
    m_window = std::make_unique<Form1>();
}

void FontsTest::cleanupTestCase()
{
    m_window.reset();
}

void FontsTest::standIns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");

    const QString comic = firstInstalled(comicStandIns);
    for (const char* name : fixedLabels)
        QTest::newRow(name) << QString::fromLatin1(name) << comic;
    for (const QString& name :
         {labelOf(Result::Radiator), statusLabel(verticalDesign), statusLabel(dipoleDesign),
          labelOf(Result::Leg), statusLabel(beamDesign), labelOf(Result::ReflectorToDriven)})
        QTest::newRow(qPrintable(name)) << name << comic;
    for (const QString& name : buttons())
        QTest::newRow(qPrintable(name)) << name << comic;
    for (const Design* design : designList)
        QTest::newRow(qPrintable(frequencyField(*design))) << frequencyField(*design) << comic;
    // "MS Sans Serif" is no comic font: Comic Neue never stands in for it.
    QTest::newRow("spacing field") << spacingField() << firstInstalled(sansSerifStandIns);
}

void FontsTest::standIns()
{
    QFETCH(QString, name);
    QFETCH(QString, family);

    const auto* widget = m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    const QFontInfo resolved(widget->font());
    QCOMPARE(resolved.family(), family);
    QVERIFY(resolved.bold());
    QVERIFY(!resolved.italic());
    QVERIFY(!resolved.underline());
    QVERIFY(!resolved.strikeOut());
}

void FontsTest::windowAsDesigned()
{
    // Every control shows the face, size and style that the designed font,
    // asked for by name, resolves to; and the window, text in every box,
    // draws the very same pixels with the designed fonts as with its own.
    Form1 window;
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const Design* design : designList)
        window.findChild<QLineEdit*>(frequencyField(*design))->setText(QStringLiteral("14.2"));
    window.findChild<QLineEdit*>(spacingField())->setText(QStringLiteral("W"));
    window.findChild<QLabel*>(labelOf(Result::Leg))->setText(QStringLiteral("16.48 Feet"));
    const QImage own = window.grab().toImage();

    QMap<QWidget*, QFont> designed;
    designed.insert(&window, designedFont("Comic Sans MS", 9.75));
    for (QWidget* control : controls) {
        if (qobject_cast<LineShape*>(control))
            continue;
        const char* family =
            control->objectName() == spacingField() ? "MS Sans Serif" : "Comic Sans MS";
        designed.insert(control, designedFont(family, control->font().pointSizeF()));
    }
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        const QString difference = faceDifference(it.key()->font(), it.value());
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("%1: %2").arg(it.key()->objectName(), difference)));
    }
    for (auto it = designed.cbegin(); it != designed.cend(); ++it)
        it.key()->setFont(it.value());
    const QImage asDesigned = window.grab().toImage();
    if (own != asDesigned) {
        const QString saved = QDir::temp().filePath(QStringLiteral("form1_own_fonts.png"));
        own.save(saved);
        asDesigned.save(QDir::temp().filePath(QStringLiteral("form1_designed_fonts.png")));
        QFAIL(qPrintable(QStringLiteral("the window draws otherwise than in the designed fonts: "
                                        "see %1 and form1_designed_fonts.png beside it")
                             .arg(saved)));
    }
}

void FontsTest::pixelSizeAtAnyDensity_data()
{
    // The layout's pixels are 15 twips, the pixels of 96 dots per inch, at
    // any density: a point must stay 96/72 of them, or the captions outgrow
    // (or shrink in) their boxes. Qt 6 passes the screen's density through
    // unrounded as the device pixel ratio (its default rounding policy), so
    // fonts and boxes scale alike.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    QTest::newRow("Label1, 9.75 pt") << QStringLiteral("Label1") << 13;
    QTest::newRow("Calculate Dipole, 9.75 pt") << calculateButton(dipoleDesign) << 13;
    QTest::newRow("Label25, 9 pt") << QStringLiteral("Label25") << 12;
    QTest::newRow("Label2, 8.25 pt") << QStringLiteral("Label2") << 11;
    QTest::newRow("spacing field, 8.25 pt") << spacingField() << 11;
}

void FontsTest::pixelSizeAtAnyDensity()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);

    const auto* widget = m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixels);
    QCOMPARE(widget->screen()->logicalDotsPerInch(), 96.0);
}

void FontsTest::labelCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : fixedLabels)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void FontsTest::labelCaptionsFit()
{
    // Wrapped at word boundaries within the box's width, the caption needs
    // no more lines than the box has room for.
    QFETCH(QString, name);

    const auto* label = m_window->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(label);
    QVERIFY(!label->text().isEmpty());
    const QRect area = textArea(*label);
    const QRect needed = label->fontMetrics().boundingRect(
        area, static_cast<int>(label->alignment()) | Qt::TextWordWrap, label->text());
    QVERIFY2(area.contains(needed),
             qPrintable(QStringLiteral("\"%1\" in %2 needs %3 x %4 pixels, has %5 x %6")
                            .arg(label->text(), QFontInfo(label->font()).family())
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(area.width())
                            .arg(area.height())));
}

void FontsTest::buttonCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : buttons())
        QTest::newRow(qPrintable(name)) << name;
}

void FontsTest::buttonCaptionsFit()
{
    // The caption stands on one line within the face inside the bevel.
    QFETCH(QString, name);

    const auto* button = m_window->findChild<Command3D*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(button);
    const QRect face = button->rect().adjusted(bevel, bevel, -bevel, -bevel);
    const QFontMetrics metrics = button->fontMetrics();
    const int needed =
        std::max(metrics.horizontalAdvance(button->text()), metrics.boundingRect(button->text()).width());
    QVERIFY2(needed <= face.width() && metrics.height() <= face.height(),
             qPrintable(QStringLiteral("\"%1\" in %2 needs %3 pixels, has %4")
                            .arg(button->text(), QFontInfo(button->font()).family())
                            .arg(needed)
                            .arg(face.width())));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fonts_test.moc"
