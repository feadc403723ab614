// What a screen reader learns about Form1 through Qt's accessibility
// interfaces: the role and name of every control, names that tell the three
// designs' look-alike controls apart and hold no punctuation that speech
// reads out, short descriptions, captions that stay the labels' names as the
// commands change them, the entry error's box as an alert that carries its
// message, the one announcement of what each Calculate wrote (which draws
// nothing), and text boxes whose text is read whole and that answer for the
// word behind it.

#include "form1_test_support.h"

#include "designs/calculate.h"
#include "window/accessibility.h"
#include "window/announcer.h"
#include "window/command3d.h"
#include "window/flattextbox.h"
#include "window/lineshape.h"
#include "window/qtsupport.h"

#include <QAccessible>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QSet>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

using vantrelle::Announcer;
using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::Design;
using vantrelle::dipoleDesign;
using vantrelle::FlatTextBox;
using vantrelle::Form1;
using vantrelle::LineShape;
using vantrelle::Result;
using vantrelle::verticalDesign;
using vantrelle::testing::calculateButton;
using vantrelle::testing::control;
using vantrelle::testing::endProgram;
using vantrelle::testing::frequencyField;
using vantrelle::testing::labelOf;
using vantrelle::testing::selectButton;
using vantrelle::testing::showActive;
using vantrelle::testing::spacingField;
using vantrelle::testing::statusLabel;

Q_DECLARE_METATYPE(QAccessible::Role)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader reads of the announcer: the name of its one label.
// The announcer has no name of its own, or Orca 43 would show nothing of it
// on a braille display.
QString announcement(QWidget* announcer)
{
    QAccessibleInterface* notification = accessible(announcer);
    if (!notification || notification->role() != QAccessible::Notification ||
        !notification->text(QAccessible::Name).isEmpty() || notification->childCount() != 1)
        return QStringLiteral("<not a notification with no name and one child>");
    QAccessibleInterface* label = notification->child(0);
    if (label->role() != QAccessible::StaticText)
        return QStringLiteral("<its child is not a label>");
    return label->text(QAccessible::Name);
}

// The first interface in the tree below root, root included, for which the
// predicate holds.
QAccessibleInterface* findIn(QAccessibleInterface* root,
                             const std::function<bool(QAccessibleInterface*)>& predicate)
{
    if (!root)
        return nullptr;
    if (predicate(root))
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findIn(root->child(i), predicate))
            return found;
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roles_data();
    void roles();
    void names_data();
    void names();
    void focusableControlsHaveDistinctNames();
    void labelsHaveNoNameOfTheirOwn();
    void descriptions_data();
    void descriptions();
    void descriptionsAreShortAndDoNotRepeatTheName();
    void labelNamesFollowTheCommands();
    void entryErrorBoxIsAnAlert();
    void announcements_data();
    void announcements();
    void spacingMessageNamesEachLetter();
    void selectionTakesTheAnnouncementBack();
    void announcerLeavesNoTrace();
    void textBoxesAreReadWhole_data();
    void textBoxesAreReadWhole();
    void textBoxesAnswerForTheWordBehindTheText_data();
    void textBoxesAnswerForTheWordBehindTheText();
    void accessibilityStartingLateIsToldOfTheActiveWindow_data();
    void accessibilityStartingLateIsToldOfTheActiveWindow();

private:
    // The interface of the control of that name, or of the window for no name.
    QAccessibleInterface* interfaceOf(const QString& name) const
    {
        QWidget* widget = name.isEmpty()
                              ? m_window.get()
                              : m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        return widget ? accessible(widget) : nullptr;
    }

    std::unique_ptr<Form1> m_window;
};

void AccessibilityTest::init()
{
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
}

void AccessibilityTest::cleanup()
{
    m_window.reset();
}

void AccessibilityTest::roles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");

    // The rows are made from a window of their own: init() has not run yet.
    const Form1 window;
    QTest::newRow("Form1") << QString() << QAccessible::Window;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessible::Role role = QAccessible::NoRole;
        if (qobject_cast<const QLabel*>(child))
            role = QAccessible::StaticText;
        else if (qobject_cast<const QLineEdit*>(child))
            role = QAccessible::EditableText;
        else if (qobject_cast<const Command3D*>(child))
            role = QAccessible::Button;
        else if (qobject_cast<const LineShape*>(child))
            role = QAccessible::Separator;
        else if (qobject_cast<const Announcer*>(child))
            role = QAccessible::Notification;
        QTest::newRow(qPrintable(child->objectName())) << child->objectName() << role;
    }
}

void AccessibilityTest::roles()
{
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);

    QAccessibleInterface* iface = interfaceOf(name);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
}

void AccessibilityTest::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("Form1, its title") << QString() << QStringLiteral("Vantrelle");
    const auto row = [](const QString& name, const char* accessibleName) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(accessibleName);
    };
    row(selectButton(verticalDesign), "Vertical");
    row(selectButton(dipoleDesign), "Dipole");
    row(selectButton(beamDesign), "Beam");
    row(calculateButton(verticalDesign), "Calculate Vertical");
    row(calculateButton(dipoleDesign), "Calculate Dipole");
    row(calculateButton(beamDesign), "Calculate Beam");
    row(endProgram(), "End Program");
    row(frequencyField(verticalDesign), "Vertical frequency in MHz");
    row(frequencyField(dipoleDesign), "Dipole frequency in MHz");
    row(frequencyField(beamDesign), "Beam frequency in MHz");
    row(spacingField(), "Beam spacing letter");
    QTest::newRow("Label1, its caption")
        << QStringLiteral("Label1")
        << QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:");
    QTest::newRow("Label20, its caption")
        << QStringLiteral("Label20") << QStringLiteral("(C)lose Or (W)ide Spacing?  C or W");
    QTest::newRow("Label25, its caption")
        << QStringLiteral("Label25") << QStringLiteral("Select An Antenna:");
    QTest::newRow("Dipole status, empty at start") << statusLabel(dipoleDesign) << QString();
}

void AccessibilityTest::names()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    QAccessibleInterface* iface = interfaceOf(name);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), accessibleName);
}

void AccessibilityTest::focusableControlsHaveDistinctNames()
{
    // Tabbing from control to control, a screen reader user hears each name:
    // no two may sound the same, none holds a colon (speech says "colon"),
    // and every button's name holds the words its face shows, so that its
    // caption can be said to find it.
    QSet<QString> heard;
    int focusable = 0;
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() == Qt::NoFocus)
            continue;
        ++focusable;
        const QString name = accessible(child)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(child->objectName()));
        QVERIFY2(!heard.contains(name), qPrintable(name));
        QVERIFY2(!name.contains(QLatin1Char(':')), qPrintable(name));
        heard.insert(name);
        if (const auto* button = qobject_cast<Command3D*>(child)) {
            const QString words = button->text().remove(QLatin1Char(':')).trimmed();
            QVERIFY2(name.contains(words), qPrintable(name));
        }
    }
    QCOMPARE(focusable, 11);
}

void AccessibilityTest::labelsHaveNoNameOfTheirOwn()
{
    // A label's caption reaches the screen reader as its name: a name of its
    // own would hide the caption.
    for (const QLabel* label : m_window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
}

void AccessibilityTest::descriptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const auto row = [](const QString& name, const char* description) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(description);
    };
    row(selectButton(verticalDesign), "Selects this antenna, clears all results");
    row(calculateButton(verticalDesign), "Radiator and radial lengths");
    row(calculateButton(dipoleDesign), "Length of each leg");
    row(calculateButton(beamDesign), "Element lengths and spacings");
    row(endProgram(), "Closes Vantrelle");
    row(frequencyField(dipoleDesign), "From 1.8 to 450");
    row(spacingField(), "C for close, W for wide");
    row(statusLabel(verticalDesign), "Vertical status");
    row(labelOf(Result::Radiator), "Vertical radiator length");
    row(labelOf(Result::Radial), "Vertical radial length");
    row(statusLabel(dipoleDesign), "Dipole status");
    row(labelOf(Result::Leg), "Dipole leg length");
    row(statusLabel(beamDesign), "Beam status");
    row(labelOf(Result::ReflectorToDriven), "Beam reflector to driven spacing");
    row(labelOf(Result::DrivenToDirector), "Beam driven to director spacing");
    row(labelOf(Result::Reflector), "Beam reflector length");
    row(labelOf(Result::Driven), "Beam driven element length");
    row(labelOf(Result::Director), "Beam director length");
}

void AccessibilityTest::descriptions()
{
    // What a button or field does; and for the status and result labels,
    // which start empty, which design and which value they belong to.
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface* iface = interfaceOf(name);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void AccessibilityTest::descriptionsAreShortAndDoNotRepeatTheName()
{
    // Orca reads the description after the name on every Tab: a long one,
    // or one that says the name again, is heard over and over.
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() == Qt::NoFocus)
            continue;
        const QString name = accessible(child)->text(QAccessible::Name);
        const QString description = accessible(child)->text(QAccessible::Description);
        QVERIFY2(!description.isEmpty(), qPrintable(name));
        QVERIFY2(description.split(QLatin1Char(' ')).size() <= 6, qPrintable(description));
        QVERIFY2(!description.contains(name, Qt::CaseInsensitive), qPrintable(description));
    }
}

void AccessibilityTest::labelNamesFollowTheCommands()
{
    auto* status = control<QLabel>(*m_window, statusLabel(dipoleDesign));
    auto* result = control<QLabel>(*m_window, labelOf(Result::Leg));
    QVERIFY(status && result);
    control<QLineEdit>(*m_window, frequencyField(dipoleDesign))->setText(QStringLiteral("3.5"));

    QTest::mouseClick(control<Command3D>(*m_window, calculateButton(dipoleDesign)), Qt::LeftButton);
    QCOMPARE(accessible(status)->text(QAccessible::Name),
             QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ"));
    QCOMPARE(accessible(result)->text(QAccessible::Name), QStringLiteral(" 67 FT.  3 IN."));
    QCOMPARE(accessible(result)->text(QAccessible::Description),
             QStringLiteral("Dipole leg length"));

    QTest::mouseClick(control<Command3D>(*m_window, selectButton(verticalDesign)), Qt::LeftButton);
    QCOMPARE(accessible(status)->text(QAccessible::Name), QString());
    QCOMPARE(accessible(result)->text(QAccessible::Name), QString());
}

void AccessibilityTest::entryErrorBoxIsAnAlert()
{
    struct Seen {
        bool box = false;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        bool message = false;
        bool okButton = false;
    } seen;
    const QString message = QStringLiteral("Please Only Enter Numbers. Select Antenna Design Again.");

    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAccessibleInterface* iface = accessible(box);
        seen.box = true;
        seen.role = iface->role();
        seen.name = iface->text(QAccessible::Name);
        seen.message = findIn(iface, [&](QAccessibleInterface* i) {
                           return i->role() == QAccessible::StaticText
                                  && i->text(QAccessible::Name) == message;
                       }) != nullptr;
        seen.okButton = findIn(iface, [](QAccessibleInterface* i) {
                            return i->role() == QAccessible::Button
                                   && i->text(QAccessible::Name) == QLatin1String("OK");
                        }) != nullptr;
        box->done(0);
    });
    watcher.start();
    QTest::mouseClick(control<Command3D>(*m_window, calculateButton(dipoleDesign)), Qt::LeftButton);
    watcher.stop();

    QVERIFY(seen.box);
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    QCOMPARE(seen.name, QStringLiteral("Entry Error"));
    QVERIFY2(seen.message, "the message is not among the alert's texts");
    QVERIFY(seen.okButton);
}

void AccessibilityTest::announcements_data()
{
    QTest::addColumn<QString>("select");    // a selection button pressed first, or none
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("spacing");   // typed into the spacing field, or none
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("announced"); // none: nothing, beyond the entry error's box

    // The design's frequency and spacing typed, after its selection when
    // asked; then its Calculate button pressed.
    const auto row = [](const char* name, bool selectFirst, const Design& design,
                        const char* frequency, const char* spacing, const char* announced) {
        QTest::newRow(name) << (selectFirst ? selectButton(design) : QString())
                            << frequencyField(design) << QString::fromLatin1(frequency)
                            << QString::fromLatin1(spacing) << calculateButton(design)
                            << QString::fromLatin1(announced);
    };
    row("Vertical 14.2", true, verticalDesign, "14.2", "",
        "Vertical Antenna Design, frequency 14.2 MHZ. Radiator length, 16 feet 5 inches. "
        "Radial length, 13 feet 1 inch.");
    row("Vertical 150, one foot", true, verticalDesign, "150", "",
        "Vertical Antenna Design, frequency 150 MHZ. Radiator length, 1 foot 6 inches. "
        "Radial length, 1 foot 2 inches.");
    row("Vertical 21.2, no inches", true, verticalDesign, "21.2", "",
        "Vertical Antenna Design, frequency 21.2 MHZ. Radiator length, 11 feet 0 inches. "
        "Radial length, 8 feet 9 inches.");
    row("Vertical 450, no feet", true, verticalDesign, "450", "",
        "Vertical Antenna Design, frequency 450 MHZ. Radiator length, 0 feet 6 inches. "
        "Radial length, 0 feet 4 inches.");
    row("Dipole 3.5", false, dipoleDesign, "3.5", "",
        "Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches.");
    row("Dipole 21, eleven feet", false, dipoleDesign, "21", "",
        "Dipole Antenna Design, frequency 21 MHZ. Length of each leg, 11 feet 2 inches.");
    row("Dipole 450, no feet", false, dipoleDesign, "450", "",
        "Dipole Antenna Design, frequency 450 MHZ. Length of each leg, 0 feet 6 inches.");
    row("Dipole 200, one foot", false, dipoleDesign, "200", "",
        "Dipole Antenna Design, frequency 200 MHZ. Length of each leg, 1 foot 2 inches.");
    row("Dipole 11.7, one inch", false, dipoleDesign, "11.7", "",
        "Dipole Antenna Design, frequency 11.7 MHZ. Length of each leg, 20 feet 1 inch.");
    row("Dipole 9.4, no inches", false, dipoleDesign, "9.4", "",
        "Dipole Antenna Design, frequency 9.4 MHZ. Length of each leg, 25 feet 0 inches.");
    row("Dipole blanks around 3.5", false, dipoleDesign, "  3.5 ", "",
        "Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches.");
    row("Beam 1.8 C, elements before spacings", false, beamDesign, "1.8", "C",
        "Beam Antenna Design, frequency 1.8 MHZ. Reflector length, 277 feet 9 inches. "
        "Driven length, 263 feet 10 inches. Director length, 252 feet 9 inches. "
        "Reflector to driven spacing, 83 feet 1 inch. Driven to director spacing, 83 feet 1 inch.");
    row("Beam 28.5 c, eleven inches", false, beamDesign, "28.5", "c",
        "Beam Antenna Design, frequency 28.5 MHZ. Reflector length, 17 feet 6 inches. "
        "Driven length, 16 feet 8 inches. Director length, 15 feet 11 inches. "
        "Reflector to driven spacing, 5 feet 2 inches. Driven to director spacing, 5 feet 2 inches.");
    row("Beam 14.2 W", false, beamDesign, "14.2", "W",
        "Beam Antenna Design, frequency 14.2 MHZ. Reflector length, 35 feet 2 inches. "
        "Driven length, 33 feet 5 inches. Director length, 32 feet 0 inches. "
        "Reflector to driven spacing, 15 feet 1 inch. Driven to director spacing, 12 feet 6 inches.");
    row("Beam 450 C, one foot and one inch", false, beamDesign, "450", "C",
        "Beam Antenna Design, frequency 450 MHZ. Reflector length, 1 foot 1 inch. "
        "Driven length, 1 foot 0 inches. Director length, 1 foot 0 inches. "
        "Reflector to driven spacing, 0 feet 3 inches. Driven to director spacing, 0 feet 3 inches.");
    row("Beam 144 w, one foot in the spacings", false, beamDesign, "144", "w",
        "Beam Antenna Design, frequency 144 MHZ. Reflector length, 3 feet 5 inches. "
        "Driven length, 3 feet 3 inches. Director length, 3 feet 1 inch. "
        "Reflector to driven spacing, 1 foot 5 inches. Driven to director spacing, 1 foot 2 inches.");
    row("Vertical 1.7, range", true, verticalDesign, "1.7", "",
        "Only Enter 1.8 to 450 MHZ. Click Vertical Again.");
    row("Dipole 500, range", false, dipoleDesign, "500", "",
        "Only Enter 1.8 to 450 MHZ. Click Dipole Again.");
    row("Beam 500 x, range before spacing", false, beamDesign, "500", "x",
        "Only Enter 1.8 to 450 MHZ. Click Beam Again.");
    row("Beam 14.2 x, spacing", false, beamDesign, "14.2", "x",
        "Please Enter Only C, c, W or w. Click Beam Again.");
    row("Beam 14.2 empty spacing", false, beamDesign, "14.2", "",
        "Please Enter Only C, c, W or w. Click Beam Again.");
    row("Dipole abc, entry error", false, dipoleDesign, "abc", "", "");
}

namespace {

// Each time the announcer is shown (which is when Qt tells assistive
// technology that it is showing), the name a screen reader then reads.
class ShowRecorder : public QObject {
public:
    explicit ShowRecorder(QWidget* announcer) { announcer->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown.append(announcement(static_cast<QWidget*>(watched)));
        return false;
    }
};

// Closes the entry error's box as soon as it is up, while it lives.
struct BoxCloser {
    BoxCloser()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(0);
        });
        timer.start();
    }
    QTimer timer;
};

} // namespace

void AccessibilityTest::announcements()
{
    // After each Calculate the announcer is shown exactly once, and a screen
    // reader speaks its name: what the command wrote, as a listener wants
    // it. The entry error says nothing beyond its box.
    QFETCH(QString, select);
    QFETCH(QString, field);
    QFETCH(QString, frequency);
    QFETCH(QString, spacing);
    QFETCH(QString, calculate);
    QFETCH(QString, announced);

    if (!select.isEmpty())
        QTest::mouseClick(control<Command3D>(*m_window, select), Qt::LeftButton);
    control<QLineEdit>(*m_window, field)->setText(frequency);
    control<QLineEdit>(*m_window, spacingField())->setText(spacing);
    auto* button = control<Command3D>(*m_window, calculate);
    auto* announcer = control<Announcer>(*m_window, "Announcer");
    QVERIFY(button && announcer);
    button->setFocus();

    const ShowRecorder recorder(announcer);
    {
        const BoxCloser closer;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const QStringList& shown = recorder.shown;

    if (announced.isEmpty()) {
        QCOMPARE(shown, QStringList());
        QVERIFY(announcer->isHidden());
    } else {
        QCOMPARE(shown, QStringList{announced});
        QVERIFY(announcer->isVisible());
        QCOMPARE(announcement(announcer), announced);
    }
    // The window keeps the button as its focus (after the entry error's box
    // it gives it back once it is active again).
    QCOMPARE(m_window->focusWidget(), button);
}

void AccessibilityTest::selectionTakesTheAnnouncementBack()
{
    // Once a selection has emptied the results, reviewing the window must
    // not find the last result there either.
    auto* announcer = control<Announcer>(*m_window, "Announcer");
    control<QLineEdit>(*m_window, frequencyField(dipoleDesign))->setText(QStringLiteral("3.5"));
    QTest::mouseClick(control<Command3D>(*m_window, calculateButton(dipoleDesign)), Qt::LeftButton);
    QVERIFY(announcer->isVisible());

    const ShowRecorder recorder(announcer);
    QTest::mouseClick(control<Command3D>(*m_window, selectButton(verticalDesign)), Qt::LeftButton);
    QVERIFY(announcer->isHidden());
    QCOMPARE(recorder.shown, QStringList());
}

void AccessibilityTest::spacingMessageNamesEachLetter()
{
    // "Please Enter Only C, c, W or w. Click Beam Again.": each letter the
    // Beam takes is a word of its own.
    const vantrelle::Outcome outcome{&vantrelle::beamDesign, "14.2",
                                     vantrelle::Failure::BadSpacing, {}};
    const QStringList words = QString::fromStdString(vantrelle::announcement(outcome))
                                  .split(QRegularExpression(QStringLiteral("[ ,.]+")),
                                         Qt::SkipEmptyParts);
    for (const vantrelle::BeamSpacing& spacing : vantrelle::beamSpacings)
        for (const std::string_view letter : {spacing.letter, spacing.lowerLetter})
            QVERIFY2(words.contains(vantrelle::fromUtf8(letter)), qPrintable(words.join(u' ')));
}

void AccessibilityTest::announcerLeavesNoTrace()
{
    // Shown, the announcer changes no pixel of the window, takes no focus
    // and opens no window.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    auto* announcer = control<Announcer>(*m_window, "Announcer");
    auto* calculate = control<Command3D>(*m_window, calculateButton(dipoleDesign));
    control<QLineEdit>(*m_window, frequencyField(dipoleDesign))->setText(QStringLiteral("3.5"));
    calculate->setFocus();
    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(announcer->isVisible());
    QCOMPARE(QApplication::focusWidget(), calculate);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);

    const QImage announcing = m_window->grab().toImage();
    announcer->hide();
    const QImage without = m_window->grab().toImage();
    QCOMPARE(announcing, without);
}

void AccessibilityTest::textBoxesAreReadWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    QTest::newRow("14.2 in the Beam field") << frequencyField(beamDesign) << QStringLiteral("14.2");
    QTest::newRow("500 in the Dipole field") << frequencyField(dipoleDesign) << QStringLiteral("500");
    QTest::newRow("W in the spacing field") << spacingField() << QStringLiteral("W");
    QTest::newRow("an empty field") << frequencyField(dipoleDesign) << QString();
}

void AccessibilityTest::textBoxesAreReadWhole()
{
    // A screen reader reads a field run by run of its text attributes; with
    // a run that ends where it starts it leaves out the last character.
    QFETCH(QString, field);
    QFETCH(QString, text);

    auto* box = control<FlatTextBox>(*m_window, field);
    QVERIFY(box);
    box->setText(text);
    QAccessibleInterface* iface = accessible(box);
    QAccessibleTextInterface* reading = iface->textInterface();
    QVERIFY(reading);
    const int length = static_cast<int>(text.size());

    QCOMPARE(iface->text(QAccessible::Value), text);
    QCOMPARE(reading->characterCount(), length);
    QCOMPARE(reading->text(0, length), text);
    for (int offset = 0; offset <= length; ++offset) {
        int start = -1;
        int end = -1;
        reading->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    int start = -1;
    int end = -1;
    QCOMPARE(reading->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);

    // Each character has a box of its own, left to right.
    int left = std::numeric_limits<int>::min();
    for (int offset = 0; offset < length; ++offset) {
        const QRect box = reading->characterRect(offset);
        QVERIFY(!box.isEmpty());
        QVERIFY(box.left() > left);
        left = box.left();
    }
    QVERIFY(reading->characterRect(length).isEmpty());

    // What a screen reader types goes into the field.
    QAccessibleEditableTextInterface* editing = iface->editableTextInterface();
    QVERIFY(editing);
    editing->replaceText(0, length, QStringLiteral("7"));
    QCOMPARE(box->text(), QStringLiteral("7"));
}

void AccessibilityTest::textBoxesAnswerForTheWordBehindTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset"); // -2 the caret, -1 the end
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const QString text = QStringLiteral("14.2");
    QTest::newRow("word at the caret")
        << text << -2 << QAccessible::WordBoundary << QString() << 4 << 4;
    QTest::newRow("word at the end")
        << text << -1 << QAccessible::WordBoundary << QString() << 4 << 4;
    QTest::newRow("word at 4") << text << 4 << QAccessible::WordBoundary << QString() << 4 << 4;
    QTest::newRow("sentence at the caret")
        << text << -2 << QAccessible::SentenceBoundary << QString() << 4 << 4;
    QTest::newRow("word before the last blank")
        << QStringLiteral("3.5 ") << 4 << QAccessible::WordBoundary << QStringLiteral(" ") << 3
        << 4;
    QTest::newRow("word at 3, as before")
        << text << 3 << QAccessible::WordBoundary << text << 0 << 4;
    QTest::newRow("line at the caret, as before")
        << text << -2 << QAccessible::LineBoundary << text << 0 << 4;
}

void AccessibilityTest::textBoxesAnswerForTheWordBehindTheText()
{
    // A screen reader asks for the word or the sentence at the caret, which
    // after typing stands behind the text. Qt's own search for it there
    // never returns: the program would stop.
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, item);
    QFETCH(int, start);
    QFETCH(int, end);

    auto* box = control<FlatTextBox>(*m_window, frequencyField(beamDesign));
    QVERIFY(box);
    box->setText(text);
    QAccessibleTextInterface* reading = accessible(box)->textInterface();
    QVERIFY(reading);
    int from = -9;
    int to = -9;
    QCOMPARE(reading->textAtOffset(offset, boundary, &from, &to), item);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

VANTRELLE_WINDOW_TEST_MAIN(AccessibilityTest)

namespace {

// The accessibility events that reach assistive technology, as "event on
// object" lines, while it is installed.
class UpdateRecorder {
public:
    UpdateRecorder() : m_previous(QAccessible::installUpdateHandler(record)) { lines().clear(); }
    ~UpdateRecorder() { QAccessible::installUpdateHandler(m_previous); }
    UpdateRecorder(const UpdateRecorder&) = delete;
    UpdateRecorder& operator=(const UpdateRecorder&) = delete;
    static QStringList& lines()
    {
        static QStringList recorded;
        return recorded;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        QString what = QString::fromLatin1(qAccessibleEventString(event->type()));
        if (event->type() == QAccessible::StateChanged &&
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active)
            what += QStringLiteral(" (active)");
        lines().append(what + QStringLiteral(" on ") + event->object()->objectName());
    }
    QAccessible::UpdateHandler m_previous;
};

} // namespace

void AccessibilityTest::accessibilityStartingLateIsToldOfTheActiveWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("told");

    // Qt tells of a window's activation only as it sees it happen, once its
    // accessibility runs: started with the window already active (a screen
    // reader that Qt reached only after the window manager had focused the
    // window), it would tell nothing. The window then tells it which window
    // is active and what has the focus, the first selection button.
    QTest::newRow("window active") << true
                                   << QStringList{QStringLiteral("StateChanged (active) on Form1"),
                                                  QStringLiteral("Focus on Command3D1")};
    // With no window active, Qt itself tells of the activation to come.
    QTest::newRow("no window active") << false << QStringList{};
}

void AccessibilityTest::accessibilityStartingLateIsToldOfTheActiveWindow()
{
    QFETCH(bool, active);
    QFETCH(QStringList, told);
    if (!active) {
        m_window->hide();
        QTRY_VERIFY(!QApplication::activeWindow());
    }
    // The platform's accessibility, which Qt's bridge to a screen reader
    // turns on when it finds one.
    QPlatformAccessibility* const platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    vantrelle::announceActiveWindowWhenAccessibilityStarts();
    const UpdateRecorder recorder;
    platform->setActive(true);
    QCoreApplication::processEvents();
    platform->setActive(false);
    QCOMPARE(UpdateRecorder::lines(), told);
}

#include "accessibility_test.moc"
