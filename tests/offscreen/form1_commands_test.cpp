// The commands behind Form1's buttons, driven the way a user drives them:
// clicks on the buttons and keys typed into the text boxes. The selection
// commands, the limits of the text boxes, the three Calculate commands as
// they land in the real labels, and the entry error's message box, which is
// shown in the desktop's font and look, not the window's.

#include "form1_test_support.h"

#include "window/command3d.h"

#include <QFontDatabase>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::Result;
using vantrelle::verticalDesign;
using vantrelle::testing::calculateButton;
using vantrelle::testing::control;
using vantrelle::testing::endProgram;
using vantrelle::testing::faceDifference;
using vantrelle::testing::frequencyField;
using vantrelle::testing::labelOf;
using vantrelle::testing::selectButton;
using vantrelle::testing::showActive;
using vantrelle::testing::spacingField;
using vantrelle::testing::statusLabel;

using Texts = QMap<QString, QString>;

namespace {

// The status and result labels that the Calculate commands write.
const QStringList resultLabels = vantrelle::testing::writtenLabels();

const QString prompt = QStringLiteral("What is the input freq? I.E. 3.5");

// The labels that no command changes, with their captions.
const Texts fixedCaptions = {
    {QStringLiteral("Label1"),
     QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:")},
    {QStringLiteral("Label2"), prompt},
    {QStringLiteral("Label3"), QStringLiteral("Radiator Length:")},
    {QStringLiteral("Label5"), QStringLiteral("Radial Length:")},
    {QStringLiteral("Label8"), prompt},
    {QStringLiteral("Label10"), QStringLiteral("Length Of Each Leg Is:")},
    {QStringLiteral("Label12"), prompt},
    {QStringLiteral("Label14"), QStringLiteral("Reflector Length:")},
    {QStringLiteral("Label16"), QStringLiteral("Driven Length:")},
    {QStringLiteral("Label18"), QStringLiteral("Director Length:")},
    {QStringLiteral("Label20"), QStringLiteral("(C)lose Or (W)ide Spacing?  C or W")},
    {QStringLiteral("Label21"), QStringLiteral("Driven - Director:")},
    {QStringLiteral("Label23"), QStringLiteral("Reflector - Driven:")},
    {QStringLiteral("Label25"), QStringLiteral("Select An Antenna:")},
};

// windowTexts() looks these names up with box() and reads the result at once, so a name in this
// list has to belong to a QLineEdit of the window.
const QStringList textBoxes = vantrelle::testing::textBoxes();

// What a modal box showed while it was open.
struct SeenBox {
    QString className;
    QString title;
    // The text, the button details, the icon, the fonts, the style and the palette are filled in
    // for a QMessageBox alone. For another modal widget they keep their defaults.
    QString text;
    int buttonCount = 0;
    QMessageBox::StandardButtons standardButtons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    Texts window; ///< the window's text boxes and result labels meanwhile
    QFont textFont;   ///< the font of the label that shows the text
    QFont buttonFont; ///< the font of its first button
    const QStyle* style = nullptr;
    QPalette palette;
};

} // namespace

// Qt Test calls init() and cleanup() around each data row, so a row starts with a fresh Form1 and
// an empty list of seen boxes. Tests press buttons through click(). While a modal box waits for an
// answer, the m_modalCloser timer calls closeModalBoxes(), which writes the box down in
// m_seenBoxes and closes it. Tests read that list after click() has returned, so they rely on the
// box being closed by then.
class Form1CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void sameSelectionTwice_data();
    void sameSelectionTwice();

    void typing_data();
    void typing();
    void limitNeverSplitsACharacter_data();
    void limitNeverSplitsACharacter();
    void dipoleFieldTakesMoreThanQtsDefaultLimit();

    void calculate_data();
    void calculate();

    void entryError_data();
    void entryError();

private:
    QLineEdit* box(const QString& name) const
    {
        return control<QLineEdit>(*m_window, name);
    }
    QLabel* label(const QString& name) const
    {
        return control<QLabel>(*m_window, name);
    }
    // A failed QVERIFY in here returns from this helper alone: the failure is recorded, but the
    // calling test runs on to its next line.
    void click(const QString& buttonName)
    {
        auto* button = control<Command3D>(*m_window, qPrintable(buttonName));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The keys are sent to the named field itself, whichever widget has the focus. A disabled
    // field ignores them, which is how typing() finds that a field is closed, and an empty text
    // sends no key.
    void type(const QString& boxName, const QString& text)
    {
        QLineEdit* field = box(boxName);
        QVERIFY(field);
        QTest::keyClicks(field, text);
    }
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The texts of the four text boxes and of the eleven result labels.
    Texts windowTexts() const;
    void closeModalBoxes();

    std::unique_ptr<Form1> m_window;
    // Any modal box that opens is looked at, written down and closed with
    // its button, so that no test can hang in one.
    QTimer m_modalCloser;
    QList<SeenBox> m_seenBoxes;
    // The box whose closing was last asked for. QPointer turns null when the box is destroyed, so
    // a later box that happens to get the same address is not taken for this one.
    QPointer<QWidget> m_closing;
};

// Keyed by object name, so two snapshots are equal only when the same names hold the same texts.
// entryError() uses this to compare the window before, during and after the box.
Texts Form1CommandsTest::windowTexts() const
{
    Texts texts;
    for (const QString& name : textBoxes)
        texts.insert(name, box(name)->text());
    for (const QString& name : resultLabels)
        texts.insert(name, label(name)->text());
    return texts;
}

// Runs on each tick of the timer, also inside the event loop of a modal box. The first tick that
// meets a box records it and clicks its first button; a later tick that still finds the same box
// closes it directly. Recording comes before clicking, because the box may be gone once the click
// returns.
void Form1CommandsTest::closeModalBoxes()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal == m_closing) {
        // The button did not close it: close it anyway, the test has failed.
        modal->close();
        return;
    }
    SeenBox seen;
    seen.className = QString::fromLatin1(modal->metaObject()->className());
    seen.title = modal->windowTitle();
    seen.modality = modal->windowModality();
    // Taken while the box is still open: entryError() uses it to show that the field is cleared
    // after the box has closed and not before.
    seen.window = windowTexts();
    auto* messageBox = qobject_cast<QMessageBox*>(modal);
    if (messageBox) {
        seen.text = messageBox->text();
        seen.buttonCount = static_cast<int>(messageBox->buttons().size());
        seen.standardButtons = messageBox->standardButtons();
        seen.icon = messageBox->icon();
        // A message box can have other labels, such as the one for its icon, so the right one is
        // found by its text. If none matched, textFont would stay a default QFont, which is the
        // application's font, and entryError() would reject it.
        for (const QLabel* label : messageBox->findChildren<QLabel*>())
            if (label->text() == seen.text)
                seen.textFont = label->font();
        if (!messageBox->buttons().isEmpty())
            seen.buttonFont = messageBox->buttons().constFirst()->font();
        seen.style = messageBox->style();
        seen.palette = messageBox->palette();
    }
    m_seenBoxes.append(seen);
    // Set before the click, so that a tick that runs while the click is being handled recognises
    // this box and does not record it a second time.
    m_closing = modal;
    if (messageBox && !messageBox->buttons().isEmpty())
        QTest::mouseClick(messageBox->buttons().constFirst(), Qt::LeftButton);
    else
        modal->close();
}

// The timer starts last, because closeModalBoxes() reads the window's texts. If the window does
// not become active, QVERIFY returns here, the timer stays stopped and the test function is not
// run for that row.
void Form1CommandsTest::init()
{
    m_seenBoxes.clear();
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
    m_modalCloser.setInterval(10);
    // The timer and the test object outlive a row, while init() runs for each one. Without
    // UniqueConnection the second row would have two connections, and one tick would call
    // closeModalBoxes() twice.
    connect(&m_modalCloser, &QTimer::timeout, this, &Form1CommandsTest::closeModalBoxes,
            Qt::UniqueConnection);
    m_modalCloser.start();
}

// The timer stops first: a tick that found a modal box after the reset would read the texts of a
// window that is gone. Qt Test runs this after a failed row too.
void Form1CommandsTest::cleanup()
{
    m_modalCloser.stop();
    m_window.reset();
}

// sameSelectionTwice_data() reuses these rows, so both tests have to fetch the same columns.
void Form1CommandsTest::selection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("verticalEnabled");
    QTest::addColumn<bool>("dipoleEnabled");
    QTest::addColumn<bool>("beamEnabled");

    QTest::newRow("Vertical") << selectButton(verticalDesign) << frequencyField(verticalDesign) << true
                              << false << false;
    QTest::newRow("Dipole") << selectButton(dipoleDesign) << frequencyField(dipoleDesign) << false
                            << true << false;
    QTest::newRow("Beam") << selectButton(beamDesign) << frequencyField(beamDesign) << false
                          << false << true;
}

void Form1CommandsTest::selection()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(bool, verticalEnabled);
    QFETCH(bool, dipoleEnabled);
    QFETCH(bool, beamEnabled);

    // Results of all three designs on the window and text in every box. Only
    // the Vertical's selection enables its field, and it disables the other
    // two frequency fields, which then get their text put in directly.
    click(selectButton(verticalDesign));
    type(frequencyField(verticalDesign), QStringLiteral("7.15"));
    click(calculateButton(verticalDesign));
    box(frequencyField(dipoleDesign))->setText(QStringLiteral("3.5"));
    click(calculateButton(dipoleDesign));
    box(frequencyField(beamDesign))->setText(QStringLiteral("14.2"));
    type(spacingField(), QStringLiteral("C"));
    click(calculateButton(beamDesign));
    // No entry error came up, so the three presses were accepted. The loop then makes sure that
    // the four boxes and eleven labels are filled, or their emptiness after the selection would
    // prove nothing.
    QVERIFY(m_seenBoxes.isEmpty());
    for (const auto& [name, text] : windowTexts().asKeyValueRange())
        QVERIFY2(!text.isEmpty(), qPrintable(name));

    click(button);

    QCOMPARE(box(frequencyField(verticalDesign))->isEnabled(), verticalEnabled);
    QCOMPARE(box(frequencyField(dipoleDesign))->isEnabled(), dipoleEnabled);
    QCOMPARE(box(frequencyField(beamDesign))->isEnabled(), beamEnabled);
    QVERIFY(box(spacingField())->isEnabled());
    // A selection wipes the entries and results of all three designs, not just those of the chosen
    // one.
    for (const auto& [name, text] : windowTexts().asKeyValueRange())
        QVERIFY2(text.isEmpty(), qPrintable(name));
    for (const auto& [name, caption] : fixedCaptions.asKeyValueRange())
        QCOMPARE(label(name)->text(), caption);
    QCOMPARE(focusName(), field);
}

void Form1CommandsTest::sameSelectionTwice_data()
{
    selection_data();
}

// Pressing the button of a design that is already selected has to clear and refocus once more. The
// first press opens the field for typing, and the comparison right after the typing shows that the
// text arrived, so the empty field at the end is the work of the second press.
void Form1CommandsTest::sameSelectionTwice()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(bool, verticalEnabled);
    QFETCH(bool, dipoleEnabled);
    QFETCH(bool, beamEnabled);

    click(button);
    type(field, QStringLiteral("21.2"));
    type(spacingField(), QStringLiteral("W"));
    QCOMPARE(box(field)->text(), QStringLiteral("21.2"));
    // The focus wanders off before the second press.
    control<Command3D>(*m_window, endProgram())->setFocus(Qt::TabFocusReason);

    click(button);

    QCOMPARE(box(field)->text(), QString());
    QCOMPARE(box(spacingField())->text(), QString());
    QCOMPARE(focusName(), field);
    QCOMPARE(box(frequencyField(verticalDesign))->isEnabled(), verticalEnabled);
    QCOMPARE(box(frequencyField(dipoleDesign))->isEnabled(), dipoleEnabled);
    QCOMPARE(box(frequencyField(beamDesign))->isEnabled(), beamEnabled);
    QVERIFY(box(spacingField())->isEnabled());
}

// An empty selection means that no button is pressed and the window is as it opens. The kept
// column is what the field holds after the keys: the typed text, its part within the limit, or
// nothing for a disabled field.
void Form1CommandsTest::typing_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    const QString longNumber = QStringLiteral("3.500000000000000000000000000000000000001");
    // Eight characters against a limit of six: 7.150001 is cut to 7.1500. The field is disabled
    // until its design is selected, hence the click; the next row types without it and gets
    // nothing.
    QTest::newRow("Vertical field takes 6 after its selection")
        << selectButton(verticalDesign) << frequencyField(verticalDesign) << QStringLiteral("7.150001")
        << QStringLiteral("7.1500");
    QTest::newRow("Vertical field takes nothing at start")
        << QString() << frequencyField(verticalDesign) << QStringLiteral("7.15") << QString();
    QTest::newRow("Dipole field takes everything") << QString() << frequencyField(dipoleDesign) << longNumber
                                            << longNumber;
    QTest::newRow("Beam field takes 6") << QString() << frequencyField(beamDesign)
                                   << QStringLiteral("14.20000") << QStringLiteral("14.200");
    QTest::newRow("spacing field takes 1") << QString() << spacingField() << QStringLiteral("CW")
                                   << QStringLiteral("C");
    QTest::newRow("spacing field open while Vertical selected")
        << selectButton(verticalDesign) << spacingField() << QStringLiteral("w")
        << QStringLiteral("w");
    QTest::newRow("spacing field open while Dipole selected")
        << selectButton(dipoleDesign) << spacingField() << QStringLiteral("c")
        << QStringLiteral("c");
    QTest::newRow("Dipole field closed while Beam selected")
        << selectButton(beamDesign) << frequencyField(dipoleDesign) << QStringLiteral("3.5")
        << QString();
}

void Form1CommandsTest::typing()
{
    QFETCH(QString, selection);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    if (!selection.isEmpty())
        click(selection);
    type(field, typed);
    QCOMPARE(box(field)->text(), kept);
}

// The limits count UTF-16 units. With 14.20 in the Beam field five of six units are used: a plain
// cut would keep half of the emoji's surrogate pair, so it is dropped whole. The euro sign takes
// one unit, so after 14.2 it is the fifth and stays, while the emoji behind it would need units
// six and seven.
void Form1CommandsTest::limitNeverSplitsACharacter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("emoji into the one-letter spacing field") << spacingField() << QString()
                                                     << emoji << QString();
    QTest::newRow("emoji as the sixth of the Beam field") << frequencyField(beamDesign)
                                                 << QStringLiteral("14.20") << emoji
                                                 << QStringLiteral("14.20");
    QTest::newRow("euro fits, emoji after it does not")
        << frequencyField(beamDesign) << QStringLiteral("14.2") << QString::fromUtf8("\xE2\x82\xAC") + emoji
        << QStringLiteral("14.2") + QString::fromUtf8("\xE2\x82\xAC");
    QTest::newRow("emoji with room stays whole") << frequencyField(beamDesign) << QStringLiteral("1")
                                                 << emoji << QStringLiteral("1") + emoji;
}

void Form1CommandsTest::limitNeverSplitsACharacter()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    QLineEdit* target = box(field);
    target->setText(before);
    // insert() works at the cursor and replaces a selection, so the cursor goes to the end with
    // nothing marked.
    target->end(false);
    target->insert(pasted); // what a paste does
    QCOMPARE(target->text(), kept);
}

// QLineEdit stops at 32767 characters unless told otherwise, which would cut the 40000 put in
// here. Two typed keys must then make 40002, and the ending 123 is the last 1 of the start
// followed by 23, so the keys landed at the end and in order.
void Form1CommandsTest::dipoleFieldTakesMoreThanQtsDefaultLimit()
{
    QLineEdit* field = box(frequencyField(dipoleDesign));
    const QString start(40000, QLatin1Char('1'));
    field->setText(start);
    field->end(false);
    type(frequencyField(dipoleDesign), QStringLiteral("23"));
    QCOMPARE(field->text().size(), start.size() + 2);
    QVERIFY(field->text().endsWith(QStringLiteral("123")));
}

// The texts are compared exactly, blanks included: the Radial's has one blank after FT., where the
// other lengths have two.
void Form1CommandsTest::calculate_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<Texts>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Texts>("captions"); ///< result labels not named stay empty

    QTest::newRow("Dipole 3.5 right after start")
        << QString() << Texts{{frequencyField(dipoleDesign), QStringLiteral("3.5")}}
        << calculateButton(dipoleDesign)
        << Texts{{statusLabel(dipoleDesign), QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ")},
                 {labelOf(Result::Leg), QStringLiteral(" 67 FT.  3 IN.")}};
    QTest::newRow("Vertical 7.15 after its selection")
        << selectButton(verticalDesign) << Texts{{frequencyField(verticalDesign), QStringLiteral("7.15")}}
        << calculateButton(verticalDesign)
        << Texts{{statusLabel(verticalDesign),
                  QStringLiteral("Vertical Antenna Design - Freq: 7.15 MHZ")},
                 {labelOf(Result::Radiator), QStringLiteral(" 32 FT.  8 IN.")},
                 {labelOf(Result::Radial), QStringLiteral(" 26 FT. 1 IN.")}};
    QTest::newRow("Beam 14.2 wide right after start")
        << QString()
        << Texts{{frequencyField(beamDesign), QStringLiteral("14.2")},
                 {spacingField(), QStringLiteral("W")}}
        << calculateButton(beamDesign)
        << Texts{{statusLabel(beamDesign), QStringLiteral("Beam Antenna Design - Freq: 14.2 MHZ")},
                 {labelOf(Result::ReflectorToDriven), QStringLiteral(" 15 FT.  1 IN.")},
                 {labelOf(Result::DrivenToDirector), QStringLiteral(" 12 FT.  6 IN.")},
                 {labelOf(Result::Reflector), QStringLiteral(" 35 FT.  2 IN.")},
                 {labelOf(Result::Driven), QStringLiteral(" 33 FT.  5 IN.")},
                 {labelOf(Result::Director), QStringLiteral(" 32 FT.  0 IN.")}};
    // The status repeats the entry as typed, 14.20 and not 14.2. Against the wide row above just
    // the two spacings change, from 15 FT. 1 IN. and 12 FT. 6 IN. to 10 FT. 6 IN. twice; the three
    // element lengths stay the same.
    QTest::newRow("Beam 14.20 close after its selection")
        << selectButton(beamDesign)
        << Texts{{frequencyField(beamDesign), QStringLiteral("14.20")},
                 {spacingField(), QStringLiteral("c")}}
        << calculateButton(beamDesign)
        << Texts{{statusLabel(beamDesign),
                  QStringLiteral("Beam Antenna Design - Freq: 14.20 MHZ")},
                 {labelOf(Result::ReflectorToDriven), QStringLiteral(" 10 FT.  6 IN.")},
                 {labelOf(Result::DrivenToDirector), QStringLiteral(" 10 FT.  6 IN.")},
                 {labelOf(Result::Reflector), QStringLiteral(" 35 FT.  2 IN.")},
                 {labelOf(Result::Driven), QStringLiteral(" 33 FT.  5 IN.")},
                 {labelOf(Result::Director), QStringLiteral(" 32 FT.  0 IN.")}};
    // 500 is a number, so it is answered in the status label and not with the entry error's box.
    // The Leg label is not named here and must stay empty.
    QTest::newRow("Dipole 500 out of range")
        << QString() << Texts{{frequencyField(dipoleDesign), QStringLiteral("500")}}
        << calculateButton(dipoleDesign)
        << Texts{{statusLabel(dipoleDesign),
                  QStringLiteral("Only Enter 1.8 to 450 MHZ. Click Dipole Again")}};
    QTest::newRow("Beam spacing letter x")
        << QString()
        << Texts{{frequencyField(beamDesign), QStringLiteral("14.2")},
                 {spacingField(), QStringLiteral("x")}}
        << calculateButton(beamDesign)
        << Texts{{statusLabel(beamDesign),
                  QStringLiteral("Please Enter Only C,c or W,w Click Beam Again")}};
}

// The selection has to come before the typing, since it empties the fields and decides which are
// enabled. The map is walked in order of field name, not as the row lists it, which makes no
// difference because type() addresses a field directly.
void Form1CommandsTest::calculate()
{
    QFETCH(QString, selection);
    QFETCH(Texts, typed);
    QFETCH(QString, button);
    QFETCH(Texts, captions);

    if (!selection.isEmpty())
        click(selection);
    for (const auto& [field, text] : typed.asKeyValueRange())
        type(field, text);

    click(button);

    QCOMPARE(m_seenBoxes.size(), 0);
    for (const QString& name : resultLabels)
        QCOMPARE(label(name)->text(), captions.value(name));
    // The fields keep what was typed.
    for (const auto& [field, text] : typed.asKeyValueRange())
        QCOMPARE(box(field)->text(), text);
}

void Form1CommandsTest::entryError_data()
{
    // After an optional selection and an optional successful press with a
    // good frequency, the field gets the bad text and the button is pressed.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("button");

    QTest::newRow("abc in the Dipole field after a Dipole result")
        << QString() << frequencyField(dipoleDesign) << QStringLiteral("3.5") << QStringLiteral("abc")
        << calculateButton(dipoleDesign);
    QTest::newRow("empty Dipole field after a Dipole result")
        << QString() << frequencyField(dipoleDesign) << QStringLiteral("3.5") << QString()
        << calculateButton(dipoleDesign);
    QTest::newRow("abc in the Vertical field after a Vertical result")
        << selectButton(verticalDesign) << frequencyField(verticalDesign) << QStringLiteral("7.15")
        << QStringLiteral("abc") << calculateButton(verticalDesign);
    QTest::newRow("abc in the Beam field after a Beam result")
        << QString() << frequencyField(beamDesign) << QStringLiteral("14.2") << QStringLiteral("abc")
        << calculateButton(beamDesign);
    // This field and the Dipole's in the next row are disabled, so nothing can be typed into them.
    // Calculate still finds them empty and answers with the same box.
    QTest::newRow("Vertical right after start, its field closed")
        << QString() << frequencyField(verticalDesign) << QString() << QString()
        << calculateButton(verticalDesign);
    QTest::newRow("Dipole after the Vertical's selection")
        << selectButton(verticalDesign) << frequencyField(dipoleDesign) << QString() << QString()
        << calculateButton(dipoleDesign);
}

// Runs in up to two rounds: a good entry that leaves results on the window, then a bad one that
// must change nothing but its own field.
void Form1CommandsTest::entryError()
{
    QFETCH(QString, selection);
    QFETCH(QString, field);
    QFETCH(QString, good);
    QFETCH(QString, bad);
    QFETCH(QString, button);

    if (!selection.isEmpty())
        click(selection);
    // The Beam's calculation needs a spacing letter; for the other designs it is one more text
    // that the error has to leave alone.
    type(spacingField(), QStringLiteral("W"));
    if (!good.isEmpty()) {
        type(field, good);
        click(button);
        QVERIFY(m_seenBoxes.isEmpty());
        const Texts results = windowTexts();
        // At least one result label must be filled now, or the check at the end that results
        // survive would hold for an empty window too.
        QVERIFY(std::any_of(resultLabels.cbegin(), resultLabels.cend(),
                            [&](const QString& name) { return !results.value(name).isEmpty(); }));
        box(field)->clear();
    }
    type(field, bad);
    // Taken with the bad text in place, so it is both the state the box must have been shown over
    // and the base for the final state.
    const Texts before = windowTexts();

    click(button);

    // The box was shown once, while the field still held the bad text.
    QCOMPARE(m_seenBoxes.size(), 1);
    const SeenBox& seen = m_seenBoxes.constFirst();
    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("Entry Error"));
    QCOMPARE(seen.text, QStringLiteral("Please Only Enter Numbers. Select Antenna Design Again."));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.window, before);

    // In the desktop's font, style and colours: not the window's font, which
    // the application's default is too, nor its cyan.
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // An empty string from faceDifference() means agreement, so both fonts must agree with the
    // desktop's and disagree with the window's.
    for (const QFont& font : {seen.textFont, seen.buttonFont}) {
        const QString difference = faceDifference(font, desktopFont);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(!faceDifference(font, m_window->font()).isEmpty());
    }
    QCOMPARE(seen.style, QApplication::style());
    QCOMPARE(seen.palette, QApplication::palette());

    // Closed, it leaves the field empty and everything else as it was.
    QVERIFY(!QApplication::activeModalWidget());
    Texts after = before;
    after[field] = QString();
    QCOMPARE(windowTexts(), after);
}

VANTRELLE_WINDOW_TEST_MAIN(Form1CommandsTest)

#include "form1_commands_test.moc"
