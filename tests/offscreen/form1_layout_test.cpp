// Form1 as it opens: its 44 controls where and what they are (and nothing
// else but the screen readers' announcer), the window itself, the keyboard
// focus order, and what the window draws.
//
// The control table below is written out here on its own, from the window's
// description in twips, and not taken from the table the window builds itself
// from: a wrong value there must show up as a difference here.

#include "form1_test_support.h"

#include "window/announcer.h"
#include "window/command3d.h"
#include "window/framefit.h"
#include "window/lineshape.h"

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QSet>

#include <memory>

using vantrelle::Announcer;
using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::FrameFit;
using vantrelle::fromUtf8;
using vantrelle::LineShape;
using vantrelle::verticalDesign;
using vantrelle::testing::calculateButton;
using vantrelle::testing::control;
using vantrelle::testing::designedFont;
using vantrelle::testing::endProgram;
using vantrelle::testing::faceDifference;
using vantrelle::testing::frequencyField;
using vantrelle::testing::selectButton;
using vantrelle::testing::showActive;
using vantrelle::testing::spacingField;

namespace {

enum class Kind { Label, TextBox, Line, Button };
enum class Step { Maximise, Minimise, Move, Restore };
// None is for the lines, which draw no text; controls() skips the font checks for them.
enum class Font { Window, Title, Small, SansSerifSmall, None };

const QColor cyan(0, 255, 255);

// A twip is 1/1440 inch, which makes 15 of them a pixel at 96 pixels to the inch.
constexpr int twipsPerPixel = 15;

// Integer division would drop a remainder, but the numbers in the table divide evenly: Command3D1
// at 240, 360 with 2175 by 1575 twips becomes 16, 24 with 145 by 105 pixels.
QRect boxOf(int left, int top, int width, int height)
{
    return {left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel,
            height / twipsPerPixel};
}

// A line two pixels wide covers its end points and one more pixel to the
// right of and below them.
QRect boxOfLine(int x1, int y1, int x2, int y2)
{
    // A QRect built from two points includes both corners. Line8 from 120, 120 to 240, 120 twips
    // runs from pixel 8, 8 to pixel 17, 9: ten wide and two high. The first end point has to be
    // the upper or left one, as it is in the table.
    return QRect(QPoint(x1 / twipsPerPixel, y1 / twipsPerPixel),
                 QPoint(x2 / twipsPerPixel + 1, y2 / twipsPerPixel + 1));
}

// maxLength column: 0 where the kind has none, -1 for no limit.
constexpr int unlimited = -1;

// Qt Test pairs these values with the columns of controls_data() by position, so a change of order
// there has to be made here too. The name goes in twice, as the row's title and as the object name
// that controls() searches for.
void addControl(const char* name, Kind kind, QRect box, const QString& text, Font font,
                bool bordered, int maxLength, bool enabled)
{
    QTest::newRow(name) << QString::fromLatin1(name) << kind << box << text << font << bordered
                        << maxLength << enabled;
}

void label(const char* name, int l, int t, int w, int h, const char* caption, Font font,
           bool bordered = true)
{
    addControl(name, Kind::Label, boxOf(l, t, w, h), QString::fromLatin1(caption), font, bordered,
               0, true);
}

// The value for bordered has no effect here, as controls() reads it for labels alone.
void textBox(const char* name, int l, int t, int w, int h, Font font, int maxLength, bool enabled)
{
    addControl(name, Kind::TextBox, boxOf(l, t, w, h), {}, font, true, maxLength, enabled);
}

void line(const char* name, int x1, int y1, int x2, int y2)
{
    addControl(name, Kind::Line, boxOfLine(x1, y1, x2, y2), {}, Font::None, false, 0, true);
}

void button(const char* name, int l, int t, int w, int h, const char* caption)
{
    addControl(name, Kind::Button, boxOf(l, t, w, h), QString::fromLatin1(caption), Font::Window,
               false, 0, true);
}

// With no default in the switch, a compiler can warn when Font gains a value that is not handled.
// None ends in a default QFont, which controls() does not ask for.
QFont designed(Font font)
{
    const char* comic = "Comic Sans MS";
    switch (font) {
    case Font::Window: return designedFont(comic, 9.75);
    case Font::Title: return designedFont(comic, 9.0);
    case Font::Small: return designedFont(comic, 8.25);
    case Font::SansSerifSmall: return designedFont("MS Sans Serif", 8.25);
    case Font::None: break;
    }
    return {};
}

// A limit of 64 on each channel lets slightly shaded pixels count as dark. Cyan fails it through
// green and blue, though its red is 0.
bool isDark(QRgb pixel)
{
    return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

// The leftmost column inside the margin with a pixel other than the
// background's; -1 for none.
int firstInkColumn(const QImage& image, QRgb background, int margin)
{
    // With columns in the outer loop, the first pixel that differs lies in the leftmost column
    // with ink. The margin leaves out a label's border, which would otherwise count as ink.
    for (int x = margin; x < image.width() - margin; ++x)
        for (int y = margin; y < image.height() - margin; ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

// Where a label's caption starts: the first column of ink in the label as
// drawn, and in the caption's first letter drawn by itself, in the label's
// font and colour on its background, one pixel inside its border (or its
// edge, without one).
struct CaptionStart {
    int drawn;
    int expected;
};

// The reference letter is drawn in the label's own font, so the comparison holds whichever font
// the system puts in place of the designed one, and no column numbers have to be written down.
// With a border the letter is placed at x 2, without one at x 1.
CaptionStart captionStart(QLabel& label, bool bordered)
{
    const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int inside = bordered ? 1 : 0;
    // Read from the corner just inside the border and not assumed to be cyan, so that the same
    // colour fills the reference image and ink means the same in both.
    const QRgb background = drawn.pixel(inside, inside);
    QImage letter(drawn.size(), QImage::Format_RGB32);
    letter.fill(background);
    QPainter painter(&letter);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    painter.drawText(QRect(inside + 1, inside, letter.width(), letter.height()),
                     Qt::AlignLeft | Qt::AlignTop, label.text().left(1));
    painter.end();
    return {firstInkColumn(drawn, background, inside),
            firstInkColumn(letter, background, inside)};
}

} // namespace

// init() builds a new Form1 for each data row and leaves it unshown. Tests of plain properties
// read it in that state, those that need the focus or a drawn window call showActive() first, and
// restoredBounds() chooses for itself how the window is first shown.
class Form1LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void everyControlOnceAndNothingElse();
    void window();
    void restoredBounds_data();
    void restoredBounds();
    void nothingMovesWhenMaximised();
    void selectionButtonsShowTheirPictures_data();
    void selectionButtonsShowTheirPictures();

    void focusStartsOnVerticalButton();
    void tabOrder_data();
    void tabOrder();

    void drawing_data();
    void drawing();

private:
    std::unique_ptr<Form1> m_window;
};

void Form1LayoutTest::init()
{
    m_window = std::make_unique<Form1>();
}

void Form1LayoutTest::cleanup()
{
    m_window.reset();
}

// One row for a control, 44 in all: 25 labels, 4 text boxes, 8 lines and 7 buttons.
// everyControlOnceAndNothingElse() counts the window's children, so a control added to Form1 needs
// a row here and a new count there.
void Form1LayoutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Font>("font");
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("enabled");

    const char* prompt = "What is the input freq? I.E. 3.5";

    // Selection panel
    label("Label25", 360, 0, 1935, 255, "Select An Antenna:", Font::Title, false);
    button("Command3D1", 240, 360, 2175, 1575, "Vertical:");
    button("Command3D2", 240, 2040, 2175, 1695, "Dipole:");
    button("Command3D3", 240, 3840, 2175, 1935, "Beam:");
    line("Line8", 120, 120, 240, 120);
    line("Line5", 2160, 120, 2520, 120);
    line("Line6", 120, 120, 120, 5880);
    line("Line7", 120, 5880, 2520, 5880);
    line("Line4", 2520, 120, 2520, 6240);
    // Top line
    label("Label1", 2760, 120, 5775, 375,
          "The Antenna Frequency Must Be Between 1.8 - 450 MHZ:", Font::Window);
    // Vertical band
    label("Label2", 2760, 600, 1455, 495, prompt, Font::Small);
    // The one control that opens disabled; selecting the Vertical enables it.
    textBox("Text1", 4320, 600, 735, 360, Font::Small, 6, false);
    label("Label7", 5280, 600, 3975, 495, "", Font::Small);
    button("Command3D4", 2760, 1320, 1215, 495, "Calculate:");
    label("Label3", 4320, 1320, 1575, 255, "Radiator Length:", Font::Small);
    label("Label4", 5880, 1320, 2895, 255, "", Font::Small);
    label("Label5", 4320, 1560, 1575, 255, "Radial Length:", Font::Small);
    label("Label6", 5880, 1560, 2895, 255, "", Font::Small);
    line("Line1", 2640, 1920, 9480, 1920);
    // Dipole band
    label("Label8", 2760, 2280, 1455, 495, prompt, Font::Small);
    textBox("Text2", 4320, 2280, 735, 375, Font::Small, unlimited, true);
    label("Label9", 5280, 2280, 3975, 495, "", Font::Small);
    button("Command3D5", 2760, 3000, 1215, 495, "Calculate:");
    label("Label10", 4320, 3000, 2055, 375, "Length Of Each Leg Is:", Font::Small);
    label("Label11", 6360, 3000, 2895, 375, "", Font::Small);
    line("Line3", 2640, 3720, 9480, 3720);
    // Beam band
    label("Label12", 2760, 3840, 1455, 495, prompt, Font::Small);
    textBox("Text3", 4440, 3840, 735, 375, Font::Small, 6, true);
    label("Label13", 5400, 3840, 3975, 495, "", Font::Small);
    label("Label20", 2760, 4320, 1695, 495, "(C)lose Or (W)ide Spacing?  C or W", Font::Small);
    // Holds a single character, and is the one control designed in MS Sans Serif.
    textBox("Text4", 4560, 4320, 375, 375, Font::SansSerifSmall, 1, true);
    label("Label23", 4320, 4920, 1695, 255, "Reflector - Driven:", Font::Small);
    label("Label24", 6000, 4920, 2895, 255, "", Font::Small);
    label("Label21", 4320, 5160, 1695, 255, "Driven - Director:", Font::Small);
    label("Label22", 6000, 5160, 2895, 255, "", Font::Small);
    button("Command3D6", 2760, 5280, 1215, 495, "Calculate:");
    label("Label14", 4320, 5400, 1695, 255, "Reflector Length:", Font::Small);
    label("Label15", 6000, 5400, 2895, 255, "", Font::Small);
    label("Label16", 4320, 5640, 1695, 255, "Driven Length:", Font::Small);
    label("Label17", 6000, 5640, 2895, 255, "", Font::Small);
    label("Label18", 4320, 5880, 1695, 255, "Director Length:", Font::Small);
    label("Label19", 6000, 5880, 2895, 255, "", Font::Small);
    line("Line2", 2520, 6240, 9480, 6240);
    // End Program
    button("Command3D7", 480, 6000, 1455, 495, "End Program");
}

// Searches among the window's direct children, since geometry() is relative to the parent and
// would give other numbers for a nested widget. The checks common to the kinds come first; then
// the switch casts to the class that the row's kind calls for and checks what belongs to it.
void Form1LayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(Font, font);
    QFETCH(bool, bordered);
    QFETCH(int, maxLength);
    QFETCH(bool, enabled);

    auto* widget = m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->isEnabled(), enabled);

    if (font != Font::None) {
        const QFont expected = designed(font);
        const QString difference = faceDifference(widget->font(), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(widget->font().pointSizeF(), expected.pointSizeF());
        QVERIFY(widget->font().bold());
        QVERIFY(!widget->font().italic());
        QVERIFY(!widget->font().underline());
        QVERIFY(!widget->font().strikeOut());
    }

    switch (kind) {
    case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY2(label, "not a label");
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        if (bordered) {
            QCOMPARE(label->frameShape(), QFrame::Box);
            QCOMPARE(label->frameShadow(), QFrame::Plain);
            QCOMPARE(label->lineWidth(), 1);
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->palette().color(label->backgroundRole()), cyan);
        } else {
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
            // Without a fill the label lets Line5 show where the two overlap, which a row of
            // drawing_data() looks at.
            QVERIFY(!label->autoFillBackground());
        }
        if (!text.isEmpty()) {
            const CaptionStart start = captionStart(*label, bordered);
            // firstInkColumn() gives -1 when it finds nothing. Without this check two blank images
            // would agree at -1 and pass.
            QVERIFY(start.expected > 0);
            QCOMPARE(start.drawn, start.expected);
        }
        break;
    }
    case Kind::TextBox: {
        auto* box = qobject_cast<QLineEdit*>(widget);
        QVERIFY2(box, "not a text box");
        QCOMPARE(box->text(), text);
        QVERIFY(box->alignment() & Qt::AlignLeft);
        QCOMPARE(box->palette().color(QPalette::Base), cyan);
        // What counts is that a long text is not cut, so it is tried out here and the number of
        // the limit is left open.
        if (maxLength == unlimited) {
            // Longer than Qt's default limit of 32767 characters.
            const QString longText(40000, QLatin1Char('7'));
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        } else {
            QCOMPARE(box->maxLength(), maxLength);
        }
        break;
    }
    case Kind::Line:
        QVERIFY2(qobject_cast<LineShape*>(widget), "not a line");
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        break;
    case Kind::Button: {
        auto* button = qobject_cast<Command3D*>(widget);
        QVERIFY2(button, "not a 3D button");
        QCOMPARE(button->text(), text);
        // No access keys: "&" would make one.
        QVERIFY(!button->text().contains(QLatin1Char('&')));
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        break;
    }
    }
}

void Form1LayoutTest::everyControlOnceAndNothingElse()
{
    // Beside the controls there is only the announcer, which tells screen
    // readers what a command wrote: hidden at start, one pixel in the
    // background corner, and out of reach of the pointer and the focus.
    const QList<QWidget*> children =
        m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 45);
    QSet<QString> names;
    for (const QWidget* child : children)
        names.insert(child->objectName());
    // A set keeps a name once, so 45 names for 45 children means that no two share one, and a
    // lookup by name can find just one control.
    QCOMPARE(names.size(), 45);
    QVERIFY(m_window->findChildren<QMenuBar*>().isEmpty());

    const auto* announcer = control<Announcer>(*m_window, "Announcer");
    QVERIFY(announcer);
    QCOMPARE(announcer->geometry(), QRect(0, 0, 1, 1));
    // The window is not shown here, so isVisible() would be false for the other children as well.
    // isHidden() asks whether this one was hidden in its own right.
    QVERIFY(announcer->isHidden());
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void Form1LayoutTest::window()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Vantrelle"));
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->palette().color(QPalette::Window), cyan);
    QVERIFY(m_window->autoFillBackground());
    const QString difference = faceDifference(m_window->font(), designed(Font::Window));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(m_window->font().pointSizeF(), 9.75);
    QVERIFY(m_window->font().bold());
    QVERIFY(!m_window->windowIcon().isNull());
    // This is the rectangle of the frame, not of the area inside it: the restoredBounds() test
    // finds the same numbers in frameGeometry().
    QCOMPARE(Form1::restoredBounds(), QRect(11, 81, 644, 445));
}

void Form1LayoutTest::restoredBounds_data()
{
    // These steps, from the window shown; then its frame is the window's
    // bounds, or where the window was moved. The window opens maximised, and
    // back from maximised it takes its bounds, frame included; back from
    // minimised it stays where it was.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("backToBounds");

    using enum Step;
    QTest::newRow("maximised, restored") << QList{Maximise, Restore} << true;
    // This row and the next differ in one step: restoring from maximised discards the earlier
    // move, restoring from minimised keeps it.
    QTest::newRow("moved, maximised, restored") << QList{Move, Maximise, Restore} << true;
    QTest::newRow("moved, minimised, restored") << QList{Move, Minimise, Restore} << false;
    QTest::newRow("maximised, restored, moved, minimised, restored")
        << QList{Maximise, Restore, Move, Minimise, Restore} << false;
}

// The window system may carry out a change of state some time after the call, so a step waits with
// the QTRY_ macros until its effect is there. Without the waits the next step could act on a
// window still in its previous state.
void Form1LayoutTest::restoredBounds()
{
    QFETCH(QList<Step>, steps);
    QFETCH(bool, backToBounds);

    // Shown first as the first step has it: maximised, as the program opens
    // it, or restored.
    if (steps.constFirst() == Step::Maximise)
        m_window->showMaximized();
    else
        m_window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The frame after the last Move, noted once the window has arrived there. It stays null in a
    // row without a Move; the two rows that compare with it both have one.
    QRect moved;
    for (const Step step : steps) {
        switch (step) {
        case Step::Maximise:
            m_window->showMaximized();
            QTRY_VERIFY(m_window->windowState() & Qt::WindowMaximized);
            // The state flag can change before the new size arrives, so the width is awaited too;
            // 644 is the restored width.
            QTRY_VERIFY(m_window->width() > 644);
            break;
        case Step::Minimise:
            m_window->showMinimized();
            QTRY_VERIFY(m_window->windowState() & Qt::WindowMinimized);
            break;
        case Step::Move:
            m_window->move(200, 150);
            QTRY_COMPARE(m_window->frameGeometry().topLeft(), QPoint(200, 150));
            moved = m_window->frameGeometry();
            break;
        case Step::Restore:
            m_window->showNormal();
            QTRY_COMPARE(m_window->windowState(), Qt::WindowNoState);
            break;
        }
        // Whatever fitting of the frame a step started has ended.
        QTRY_VERIFY(!m_window->findChild<FrameFit*>());
    }
    QCOMPARE(m_window->frameGeometry(), backToBounds ? QRect(11, 81, 644, 445) : moved);
}

void Form1LayoutTest::nothingMovesWhenMaximised()
{
    QVERIFY(showActive(*m_window));
    const QList<QWidget*> children =
        m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Runs parallel to children, so the same index means the same control before and after.
    QList<QRect> before;
    for (const QWidget* child : children)
        before.append(child->geometry());

    m_window->showMaximized();
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(m_window->width() > 644);
    for (qsizetype i = 0; i < children.size(); ++i)
        QCOMPARE(children[i]->geometry(), before[i]);

    // The extra space is plain background.
    const QImage image = m_window->grab().toImage();
    // The bottom right corner and a point on the right and on the bottom edge, in the area gained
    // by maximising.
    for (const QPoint point : {QPoint(image.width() - 1, image.height() - 1),
                               QPoint(image.width() - 1, 100), QPoint(300, image.height() - 1)})
        QCOMPARE(image.pixelColor(point), cyan);
}

void Form1LayoutTest::selectionButtonsShowTheirPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    // A design added to designList gets two rows by itself, one for its selection button with a
    // picture and one for its Calculate button without.
    for (const vantrelle::Design* design : vantrelle::designList) {
        const QString name = fromUtf8(design->name);
        QTest::newRow(qPrintable(name + QStringLiteral(" selection"))) << selectButton(*design)
                                                                       << true;
        QTest::newRow(qPrintable(QStringLiteral("Calculate ") + name)) << calculateButton(*design)
                                                                       << false;
    }
    QTest::newRow("End Program") << endProgram() << false;
}

void Form1LayoutTest::selectionButtonsShowTheirPictures()
{
    // The three selection buttons show a black drawing on sky blue, the
    // others neither colour. Which drawing, and how, is
    // selection_pictures_test's.
    QFETCH(QString, name);
    QFETCH(bool, picture);

    QVERIFY(showActive(*m_window));
    auto* button = control<Command3D>(*m_window, name);
    QVERIFY(button);
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int skyBlue = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            skyBlue += image.pixel(x, y) == qRgb(0, 128, 255);
            black += image.pixel(x, y) == qRgb(0, 0, 0);
        }
    if (picture) {
        // 153 * 60 is 9180 pixels, about 60 percent of the smallest selection button, which has
        // 145 by 105, or 15225. The black drawing needs far fewer to count as present.
        QCOMPARE_GT(skyBlue, 153 * 60);
        QCOMPARE_GT(black, 200);
    } else {
        QCOMPARE(skyBlue, 0);
    }
}

void Form1LayoutTest::focusStartsOnVerticalButton()
{
    QVERIFY(showActive(*m_window));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), selectButton(verticalDesign));

    // ...and shows it before any key is pressed: a keyboard user must see
    // where the focus is. The button looks different once it has lost it.
    auto* button = control<Command3D>(*m_window, selectButton(verticalDesign));
    // Grabbed while the focus is still here. Once another button has taken it, a second grab must
    // differ, whatever the focus mark looks like.
    const QImage focused = button->grab().toImage();
    control<Command3D>(*m_window, selectButton(dipoleDesign))->setFocus(Qt::OtherFocusReason);
    QVERIFY(!button->hasFocus());
    QVERIFY(button->grab().toImage() != focused);
}

void Form1LayoutTest::tabOrder_data()
{
    // From the Vertical's selection button, the key pressed again and again
    // visits these controls and comes back to it.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("visits");

    const QString vertical = selectButton(verticalDesign);
    // Ten stops in the order of the Tab key, with the starting button as the last. The Vertical's
    // frequency field is missing, because it is disabled when the window opens.
    const QStringList atStart = {selectButton(dipoleDesign),    selectButton(beamDesign),
                                 calculateButton(verticalDesign), frequencyField(dipoleDesign),
                                 calculateButton(dipoleDesign),   frequencyField(beamDesign),
                                 spacingField(),                  calculateButton(beamDesign),
                                 endProgram(),                    vertical};
    // Simply reversed, the list would begin with the starting button, so crbegin() + 1 steps over
    // it and it is appended at the end again: End Program comes first, the Dipole's selection
    // button ninth, the Vertical's last.
    QStringList backwards(atStart.crbegin() + 1, atStart.crend());
    backwards.append(vertical);

    QTest::newRow("at start, Tab skips the disabled Vertical field")
        << QString() << Qt::Key_Tab << atStart;
    QTest::newRow("at start, Shift+Tab wraps to End Program")
        << QString() << Qt::Key_Backtab << backwards;
    // Selecting the Vertical opens its field and closes the other two frequency fields, which
    // leaves nine stops instead of ten; the spacing field stays in the round.
    QTest::newRow("Vertical selected, its field joins")
        << vertical << Qt::Key_Tab
        << QStringList{selectButton(dipoleDesign),     selectButton(beamDesign),
                       frequencyField(verticalDesign), calculateButton(verticalDesign),
                       calculateButton(dipoleDesign),  spacingField(),
                       calculateButton(beamDesign),    endProgram(),
                       vertical};
    QTest::newRow("Beam selected, Shift+Tab")
        << selectButton(beamDesign) << Qt::Key_Backtab
        << QStringList{endProgram(),                  calculateButton(beamDesign),
                       spacingField(),                frequencyField(beamDesign),
                       calculateButton(dipoleDesign), calculateButton(verticalDesign),
                       selectButton(beamDesign),      selectButton(dipoleDesign),
                       vertical};
}

void Form1LayoutTest::tabOrder()
{
    QFETCH(QString, selection);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, visits);

    QVERIFY(showActive(*m_window));
    if (!selection.isEmpty()) {
        auto* button = control<Command3D>(*m_window, selection);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The selection has moved the focus into the design's frequency field; it is put back so
        // that the round starts from the same button in each row.
        control<Command3D>(*m_window, selectButton(verticalDesign))
            ->setFocus(Qt::OtherFocusReason);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), selectButton(verticalDesign));

    // A keyboard's Shift+Tab arrives as Key_Backtab with Shift held, so both are sent.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    QStringList visited;
    for (qsizetype i = 0; i < visits.size(); ++i) {
        // The key goes to whichever widget has the focus at that moment, so a step starts where
        // the last one ended. After as many presses as there are visits, the round must have
        // closed at the Vertical's button.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, visits);
}

void Form1LayoutTest::drawing_data()
{
    // Pixels read from the grabbed window, starting at a point and going
    // right (or down) one pixel per character of the pattern: '#' is dark,
    // 'c' is the window's cyan.
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<Qt::Orientation>("direction");
    QTest::addColumn<QString>("pattern");

    const auto row = [](const char* name, int x, int y, Qt::Orientation direction,
                        const char* pattern) {
        QTest::newRow(name) << QPoint(x, y) << direction << QString::fromLatin1(pattern);
    };
    // Lets a row use the twips of controls_data(), so it can be matched with the controls it looks
    // at. Many rows start one pixel before the border or line, to show that it begins where it
    // should and is no wider than meant.
    const auto px = [](int twips) { return twips / twipsPerPixel; };
    constexpr Qt::Orientation across = Qt::Horizontal;
    constexpr Qt::Orientation down = Qt::Vertical;

    // Neighbouring cells share one border pixel, not two.
    row("Label3|Label4 shared column", px(5880) - 1, 95, across, "c#c");
    // Label3 is 17 pixels high from row 88 and so ends on row 104, where Label5 begins. Rows 103
    // to 105 then read c#c; two borders side by side would give c##.
    row("Label3/Label5 shared row", 340, px(1560) - 1, down, "c#c");
    row("Label4/Label6 shared row", 500, px(1560) - 1, down, "c#c");
    row("Label10|Label11 shared column", px(6360) - 1, 210, across, "c#c");
    row("Label12/Label20 shared row", 275, px(4320) - 1, down, "c#c");
    row("Label23/Label21 shared row", 500, px(5160) - 1, down, "c#c");
    row("Label21/Label14 shared row", 500, px(5400) - 1, down, "c#c");
    row("Label14|Label15 shared column", px(6000) - 1, 370, across, "c#c");
    row("Label16/Label18 shared row", 500, px(5880) - 1, down, "c#c");
    // The outer edges of a grid are single too.
    row("Label19 bottom edge", 500, px(5880 + 255) - 2, down, "c#c");
    // The cell starts at column 400 and is 193 wide, so its border is column 592. The reading goes
    // from 591 inside to 593 outside.
    row("Label15 right edge", px(6000 + 2895) - 2, 370, across, "c#c");
    row("Text2 left edge", px(4320) - 1, 165, across, "c#c");

    // Lines are two pixels wide and start at their end points.
    row("Line1 across the bands", 400, px(1920) - 1, down, "c##c");
    row("Line3 across the bands", 400, px(3720) - 1, down, "c##c");
    row("Line2 along the bottom", 500, px(6240) - 1, down, "c##c");
    row("Line4 right of the selection panel", px(2520) - 1, 200, across, "c##c");
    row("Line6 left of the selection panel", px(120) - 1, 200, across, "c##c");
    // Line4 fills columns 168 and 169 and Line1 begins at 176, so six cyan pixels lie between them
    // in row 129, the lower row of Line1.
    row("Line1 starts right of Line4", px(2520), 129, across, "##cccccc##");
    // In row 416 column 167 is free, 168 and 169 belong to both lines and 170 to Line2 alone, so
    // the corner has no gap.
    row("Line4 and Line2 close their corner", px(2520) - 1, px(6240), across, "c###");
    // The end point 9480 is column 632; the line's extra pixel fills 633, and 634 is background.
    row("Line2 ends at its end point", px(9480) - 1, px(6240), across, "###c");
    // Line5 lies in rows 8 and 9 and begins at column 144, while Label25 reaches to column 152. At
    // column 150 the two overlap, and the line must be seen.
    row("Line5 shows through Label25", 150, 5, down, "ccc##ccc");

    // The window's background where there is no control, and inside empty
    // bordered cells.
    row("right of the range banner", 600, 20, across, "c");
    row("bottom right corner", 640, 440, across, "c");
    row("below the bands", 300, 430, across, "c");
    row("right of the bands", 636, 300, across, "c");
    row("empty Label11", 500, 212, across, "cccccccccc");
    row("empty Label7", 450, 56, across, "cccccccccc");
    row("empty Text2", 300, 165, across, "cccccccccc");
}

void Form1LayoutTest::drawing()
{
    QFETCH(QPoint, start);
    QFETCH(Qt::Orientation, direction);
    QFETCH(QString, pattern);

    QVERIFY(showActive(*m_window));
    // The starting points are fixed pixels of a window this size. The image's size is checked as
    // well, since a display scaled by 2 would give a grab with twice as many pixels each way.
    QCOMPARE(m_window->size(), QSize(644, 445));
    const QImage image = m_window->grab().toImage();
    QCOMPARE(image.size(), QSize(644, 445));

    const QPoint step = direction == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
    QString seen;
    QPoint at = start;
    for (qsizetype i = 0; i < pattern.size(); ++i, at += step) {
        const QRgb pixel = image.pixel(at);
        // A pixel that is neither dark nor the exact cyan becomes a question mark, which is in
        // none of the patterns, so the failure message shows where it lies.
        seen.append(isDark(pixel) ? QLatin1Char('#')
                    : pixel == cyan.rgb() ? QLatin1Char('c') : QLatin1Char('?'));
    }
    // The picture has to be saved before the comparison below, because QCOMPARE leaves the
    // function when it fails.
    if (seen != pattern) {
        const QString saved = QDir::temp().filePath(QStringLiteral("form1_drawing.png"));
        image.save(saved);
        qWarning("the grabbed window is in %s", qPrintable(saved));
    }
    QCOMPARE(seen, pattern);
}

VANTRELLE_WINDOW_TEST_MAIN(Form1LayoutTest)

#include "form1_layout_test.moc"
