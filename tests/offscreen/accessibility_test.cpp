// What a screen reader learns about Form1 through Qt's accessibility
// interfaces: the role and name of every control, names that tell the three
// designs' look-alike controls apart and hold no punctuation that speech
// reads out, short descriptions, captions that stay the labels' names as the
// commands change them, the entry error's box as an alert that carries its
// message, the one announcement of what each Calculate wrote (which draws
// nothing), and text boxes whose text is read whole and that answer for the
// word behind it.

#include "form1_test_support.h"

#include "window/accessibility.h"
#include "window/announcer.h"
#include "window/command3d.h"
#include "window/flattextbox.h"
#include "window/lineshape.h"

#include <QAccessible>
#include <QMessageBox>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QSet>
#include <QTimer>

#include <functional>
#include <limits>
#include <memory>

using vantrelle::Announcer;
using vantrelle::Command3D;
using vantrelle::FlatTextBox;
using vantrelle::Form1;
using vantrelle::LineShape;
using vantrelle::testing::control;
using vantrelle::testing::showActive;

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
    const auto row = [](const char* name, const char* accessibleName) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(accessibleName);
    };
    row("Command3D1", "Vertical");
    row("Command3D2", "Dipole");
    row("Command3D3", "Beam");
    row("Command3D4", "Calculate Vertical");
    row("Command3D5", "Calculate Dipole");
    row("Command3D6", "Calculate Beam");
    row("Command3D7", "End Program");
    row("Text1", "Vertical frequency in MHz");
    row("Text2", "Dipole frequency in MHz");
    row("Text3", "Beam frequency in MHz");
    row("Text4", "Beam spacing letter");
    QTest::newRow("Label1, its caption")
        << QStringLiteral("Label1")
        << QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:");
    QTest::newRow("Label20, its caption")
        << QStringLiteral("Label20") << QStringLiteral("(C)lose Or (W)ide Spacing?  C or W");
    QTest::newRow("Label25, its caption")
        << QStringLiteral("Label25") << QStringLiteral("Select An Antenna:");
    QTest::newRow("Label9, empty at start") << QStringLiteral("Label9") << QString();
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

    const auto row = [](const char* name, const char* description) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(description);
    };
    row("Command3D1", "Selects this antenna, clears all results");
    row("Command3D4", "Radiator and radial lengths");
    row("Command3D5", "Length of each leg");
    row("Command3D6", "Element lengths and spacings");
    row("Command3D7", "Closes Vantrelle");
    row("Text2", "From 1.8 to 450");
    row("Text4", "C for close, W for wide");
    row("Label7", "Vertical status");
    row("Label4", "Vertical radiator length");
    row("Label6", "Vertical radial length");
    row("Label9", "Dipole status");
    row("Label11", "Dipole leg length");
    row("Label13", "Beam status");
    row("Label24", "Beam reflector to driven spacing");
    row("Label22", "Beam driven to director spacing");
    row("Label15", "Beam reflector length");
    row("Label17", "Beam driven element length");
    row("Label19", "Beam director length");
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
    auto* status = control<QLabel>(*m_window, "Label9");
    auto* result = control<QLabel>(*m_window, "Label11");
    QVERIFY(status && result);
    control<QLineEdit>(*m_window, "Text2")->setText(QStringLiteral("3.5"));

    QTest::mouseClick(control<Command3D>(*m_window, "Command3D5"), Qt::LeftButton);
    QCOMPARE(accessible(status)->text(QAccessible::Name),
             QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ"));
    QCOMPARE(accessible(result)->text(QAccessible::Name), QStringLiteral(" 67 FT.  3 IN."));
    QCOMPARE(accessible(result)->text(QAccessible::Description),
             QStringLiteral("Dipole leg length"));

    QTest::mouseClick(control<Command3D>(*m_window, "Command3D1"), Qt::LeftButton);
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
    QTest::mouseClick(control<Command3D>(*m_window, "Command3D5"), Qt::LeftButton);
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
    QTest::addColumn<QString>("spacing");   // typed into Text4, or none
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("announced"); // none: nothing, beyond the entry error's box

    const auto row = [](const char* name, const char* select, const char* field,
                        const char* frequency, const char* spacing, const char* calculate,
                        const char* announced) {
        QTest::newRow(name) << QString::fromLatin1(select) << QString::fromLatin1(field)
                            << QString::fromLatin1(frequency) << QString::fromLatin1(spacing)
                            << QString::fromLatin1(calculate) << QString::fromLatin1(announced);
    };
    row("Vertical 14.2", "Command3D1", "Text1", "14.2", "", "Command3D4",
        "Vertical Antenna Design, frequency 14.2 MHZ. Radiator length, 16 feet 5 inches. "
        "Radial length, 13 feet 1 inch.");
    row("Vertical 150, one foot", "Command3D1", "Text1", "150", "", "Command3D4",
        "Vertical Antenna Design, frequency 150 MHZ. Radiator length, 1 foot 6 inches. "
        "Radial length, 1 foot 2 inches.");
    row("Vertical 21.2, no inches", "Command3D1", "Text1", "21.2", "", "Command3D4",
        "Vertical Antenna Design, frequency 21.2 MHZ. Radiator length, 11 feet 0 inches. "
        "Radial length, 8 feet 9 inches.");
    row("Vertical 450, no feet", "Command3D1", "Text1", "450", "", "Command3D4",
        "Vertical Antenna Design, frequency 450 MHZ. Radiator length, 0 feet 6 inches. "
        "Radial length, 0 feet 4 inches.");
    row("Dipole 3.5", "", "Text2", "3.5", "", "Command3D5",
        "Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches.");
    row("Dipole 21, eleven feet", "", "Text2", "21", "", "Command3D5",
        "Dipole Antenna Design, frequency 21 MHZ. Length of each leg, 11 feet 2 inches.");
    row("Dipole 450, no feet", "", "Text2", "450", "", "Command3D5",
        "Dipole Antenna Design, frequency 450 MHZ. Length of each leg, 0 feet 6 inches.");
    row("Dipole 200, one foot", "", "Text2", "200", "", "Command3D5",
        "Dipole Antenna Design, frequency 200 MHZ. Length of each leg, 1 foot 2 inches.");
    row("Dipole 11.7, one inch", "", "Text2", "11.7", "", "Command3D5",
        "Dipole Antenna Design, frequency 11.7 MHZ. Length of each leg, 20 feet 1 inch.");
    row("Dipole 9.4, no inches", "", "Text2", "9.4", "", "Command3D5",
        "Dipole Antenna Design, frequency 9.4 MHZ. Length of each leg, 25 feet 0 inches.");
    row("Dipole blanks around 3.5", "", "Text2", "  3.5 ", "", "Command3D5",
        "Dipole Antenna Design, frequency 3.5 MHZ. Length of each leg, 67 feet 3 inches.");
    row("Beam 1.8 C, elements before spacings", "", "Text3", "1.8", "C", "Command3D6",
        "Beam Antenna Design, frequency 1.8 MHZ. Reflector length, 277 feet 9 inches. "
        "Driven length, 263 feet 10 inches. Director length, 252 feet 9 inches. "
        "Reflector to driven spacing, 83 feet 1 inch. Driven to director spacing, 83 feet 1 inch.");
    row("Beam 28.5 c, eleven inches", "", "Text3", "28.5", "c", "Command3D6",
        "Beam Antenna Design, frequency 28.5 MHZ. Reflector length, 17 feet 6 inches. "
        "Driven length, 16 feet 8 inches. Director length, 15 feet 11 inches. "
        "Reflector to driven spacing, 5 feet 2 inches. Driven to director spacing, 5 feet 2 inches.");
    row("Beam 14.2 W", "", "Text3", "14.2", "W", "Command3D6",
        "Beam Antenna Design, frequency 14.2 MHZ. Reflector length, 35 feet 2 inches. "
        "Driven length, 33 feet 5 inches. Director length, 32 feet 0 inches. "
        "Reflector to driven spacing, 15 feet 1 inch. Driven to director spacing, 12 feet 6 inches.");
    row("Beam 450 C, one foot and one inch", "", "Text3", "450", "C", "Command3D6",
        "Beam Antenna Design, frequency 450 MHZ. Reflector length, 1 foot 1 inch. "
        "Driven length, 1 foot 0 inches. Director length, 1 foot 0 inches. "
        "Reflector to driven spacing, 0 feet 3 inches. Driven to director spacing, 0 feet 3 inches.");
    row("Beam 144 w, one foot in the spacings", "", "Text3", "144", "w", "Command3D6",
        "Beam Antenna Design, frequency 144 MHZ. Reflector length, 3 feet 5 inches. "
        "Driven length, 3 feet 3 inches. Director length, 3 feet 1 inch. "
        "Reflector to driven spacing, 1 foot 5 inches. Driven to director spacing, 1 foot 2 inches.");
    row("Vertical 1.7, range", "Command3D1", "Text1", "1.7", "", "Command3D4",
        "Only Enter 1.8 to 450 MHZ. Click Vertical Again.");
    row("Dipole 500, range", "", "Text2", "500", "", "Command3D5",
        "Only Enter 1.8 to 450 MHZ. Click Dipole Again.");
    row("Beam 500 x, range before spacing", "", "Text3", "500", "x", "Command3D6",
        "Only Enter 1.8 to 450 MHZ. Click Beam Again.");
    row("Beam 14.2 x, spacing", "", "Text3", "14.2", "x", "Command3D6",
        "Please Enter Only C, c, W or w. Click Beam Again.");
    row("Beam 14.2 empty spacing", "", "Text3", "14.2", "", "Command3D6",
        "Please Enter Only C, c, W or w. Click Beam Again.");
    row("Dipole abc, entry error", "", "Text2", "abc", "", "Command3D5", "");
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
        QTest::mouseClick(control<Command3D>(*m_window, qPrintable(select)), Qt::LeftButton);
    control<QLineEdit>(*m_window, qPrintable(field))->setText(frequency);
    control<QLineEdit>(*m_window, "Text4")->setText(spacing);
    auto* button = control<Command3D>(*m_window, qPrintable(calculate));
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
    control<QLineEdit>(*m_window, "Text2")->setText(QStringLiteral("3.5"));
    QTest::mouseClick(control<Command3D>(*m_window, "Command3D5"), Qt::LeftButton);
    QVERIFY(announcer->isVisible());

    const ShowRecorder recorder(announcer);
    QTest::mouseClick(control<Command3D>(*m_window, "Command3D1"), Qt::LeftButton);
    QVERIFY(announcer->isHidden());
    QCOMPARE(recorder.shown, QStringList());
}

void AccessibilityTest::announcerLeavesNoTrace()
{
    // Shown, the announcer changes no pixel of the window, takes no focus
    // and opens no window.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    auto* announcer = control<Announcer>(*m_window, "Announcer");
    auto* calculate = control<Command3D>(*m_window, "Command3D5");
    control<QLineEdit>(*m_window, "Text2")->setText(QStringLiteral("3.5"));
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

    QTest::newRow("14.2 in the Beam field") << QStringLiteral("Text3") << QStringLiteral("14.2");
    QTest::newRow("500 in the Dipole field") << QStringLiteral("Text2") << QStringLiteral("500");
    QTest::newRow("W in the spacing field") << QStringLiteral("Text4") << QStringLiteral("W");
    QTest::newRow("an empty field") << QStringLiteral("Text2") << QString();
}

void AccessibilityTest::textBoxesAreReadWhole()
{
    // A screen reader reads a field run by run of its text attributes; with
    // a run that ends where it starts it leaves out the last character.
    QFETCH(QString, field);
    QFETCH(QString, text);

    auto* box = control<FlatTextBox>(*m_window, qPrintable(field));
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

    auto* box = control<FlatTextBox>(*m_window, "Text3");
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
