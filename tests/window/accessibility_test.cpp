// What a screen reader learns about Form1 through Qt's accessibility
// interfaces: the role and name of every control, names that tell the three
// designs' look-alike controls apart, descriptions for the labels that start
// empty, captions that stay the labels' names as the commands change them,
// and the entry error's box as an alert that carries its message.

#include "form1_test_support.h"

#include "command3d.h"
#include "lineshape.h"

#include <QAccessible>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

using vantrelle::Command3D;
using vantrelle::Form1;
using vantrelle::LineShape;
using vantrelle::testing::control;
using vantrelle::testing::showActive;

// Lets the role column of roles_data() travel through the QVariant that Qt Test keeps its table
// cells in; addColumn and QFETCH need the type known to the meta-type system.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Qt keeps the returned interface in its own cache, so callers must not delete it. The result is
// null when Qt has no interface for the object.
QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The first interface in the tree below root, root included, for which the
// predicate holds.
QAccessibleInterface* findIn(QAccessibleInterface* root,
                             const std::function<bool(QAccessibleInterface*)>& predicate)
{
    // child() may hand back null for an index, so this test guards the recursive calls as well as
    // the first one.
    if (!root)
        return nullptr;
    if (predicate(root))
        return root;
    // Depth first, in child order: a whole subtree is searched before the next sibling, and the
    // first match ends the search at every level.
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = findIn(root->child(i), predicate))
            return found;
    return nullptr;
}

} // namespace

// Each test function, and each row of a data table, runs on a fresh window made by init() and
// destroyed by cleanup(), so text typed or results shown in one cannot reach another. The _data
// functions fill the tables that the functions of the same name fetch from.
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
    void labelNamesFollowTheCommands();
    void entryErrorBoxIsAnAlert();

private:
    // The interface of the control of that name, or of the window for no name.
    QAccessibleInterface* interfaceOf(const QString& name) const
    {
        // Looks among the window's direct children alone, so a widget nested inside a control
        // can't be taken for the control. An unknown name gives null, which the callers check
        // before they use the interface.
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
    // A failed check in init() makes Qt Test skip the test function, so no test goes on with a
    // window that didn't get ready.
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
    // The null name is what interfaceOf() takes to mean the window itself.
    QTest::newRow("Form1") << QString() << QAccessible::Window;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child of none of the four kinds below keeps NoRole and still gets its row. A new kind
        // of control therefore fails roles() until a branch is added here, unless its interface
        // reports NoRole as well.
        QAccessible::Role role = QAccessible::NoRole;
        if (qobject_cast<const QLabel*>(child))
            role = QAccessible::StaticText;
        else if (qobject_cast<const QLineEdit*>(child))
            role = QAccessible::EditableText;
        else if (qobject_cast<const Command3D*>(child))
            role = QAccessible::Button;
        else if (qobject_cast<const LineShape*>(child))
            role = QAccessible::Separator;
        // newRow copies the tag, so the temporary behind qPrintable may end with this statement.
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
    QTest::newRow("Command3D1") << QStringLiteral("Command3D1") << QStringLiteral("Vertical:");
    QTest::newRow("Command3D2") << QStringLiteral("Command3D2") << QStringLiteral("Dipole:");
    QTest::newRow("Command3D3") << QStringLiteral("Command3D3") << QStringLiteral("Beam:");
    QTest::newRow("Command3D4") << QStringLiteral("Command3D4")
                                << QStringLiteral("Calculate: Vertical");
    QTest::newRow("Command3D5") << QStringLiteral("Command3D5")
                                << QStringLiteral("Calculate: Dipole");
    QTest::newRow("Command3D6") << QStringLiteral("Command3D6") << QStringLiteral("Calculate: Beam");
    QTest::newRow("Command3D7") << QStringLiteral("Command3D7") << QStringLiteral("End Program");
    QTest::newRow("Text1") << QStringLiteral("Text1") << QStringLiteral("Vertical frequency in MHz");
    QTest::newRow("Text2") << QStringLiteral("Text2") << QStringLiteral("Dipole frequency in MHz");
    QTest::newRow("Text3") << QStringLiteral("Text3") << QStringLiteral("Beam frequency in MHz");
    QTest::newRow("Text4") << QStringLiteral("Text4")
                           << QStringLiteral("Beam spacing letter, C for close or W for wide");
    QTest::newRow("Label1, its caption")
        << QStringLiteral("Label1")
        << QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:");
    QTest::newRow("Label20, its caption")
        << QStringLiteral("Label20") << QStringLiteral("(C)lose Or (W)ide Spacing?  C or W");
    QTest::newRow("Label25, its caption")
        << QStringLiteral("Label25") << QStringLiteral("Select An Antenna:");
    // QString compares null and empty as equal, so this row passes for either. What the label is
    // for is told by its description instead, checked in descriptions().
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
    // no two may sound the same, and every button's name starts with what
    // its face shows, so that its caption can be said to find it.
    QSet<QString> heard;
    int focusable = 0;
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() == Qt::NoFocus)
            continue;
        ++focusable;
        const QString name = accessible(child)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(child->objectName()));
        QVERIFY2(!heard.contains(name), qPrintable(name));
        heard.insert(name);
        // Buttons alone have a face to compare with. A name such as "Calculate: Vertical" may add
        // words after the caption, but not before it.
        if (const auto* button = qobject_cast<Command3D*>(child))
            QVERIFY2(name.startsWith(button->text()), qPrintable(name));
    }
    // The seven Command3D buttons and four text fields make 11. The count keeps the loop from
    // passing because it skipped controls, and must change when a focusable control is added or
    // removed.
    QCOMPARE(focusable, 11);
}

// Reads the widget's own accessibleName property, not the name its interface reports, which would
// be the caption here.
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

    // The label's object name doubles as the row's tag, so a failure names the label.
    const auto row = [](const char* name, const char* description) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(description);
    };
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
    // The status and result labels start empty: their description says
    // which design and which value they belong to.
    QFETCH(QString, name);
    QFETCH(QString, description);

    auto* label = control<QLabel>(*m_window, qPrintable(name));
    QVERIFY(label);
    QCOMPARE(accessible(label)->text(QAccessible::Description), description);
}

void AccessibilityTest::labelNamesFollowTheCommands()
{
    // Both pointers are used again after each click, so the commands must change these labels in
    // place and not replace them.
    auto* status = control<QLabel>(*m_window, "Label9");
    auto* result = control<QLabel>(*m_window, "Label11");
    QVERIFY(status && result);
    control<QLineEdit>(*m_window, "Text2")->setText(QStringLiteral("3.5"));

    QTest::mouseClick(control<Command3D>(*m_window, "Command3D5"), Qt::LeftButton);
    QCOMPARE(accessible(status)->text(QAccessible::Name),
             QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ"));
    // The comparison is exact: the leading space and the two spaces before the inches are part of
    // the caption.
    QCOMPARE(accessible(result)->text(QAccessible::Name), QStringLiteral(" 67 FT.  3 IN."));
    // The description must stay the same while the name changes from empty to a result.
    QCOMPARE(accessible(result)->text(QAccessible::Description),
             QStringLiteral("Dipole leg length"));

    // Choosing another design empties the dipole's status and result, and their names must go with
    // the captions.
    QTest::mouseClick(control<Command3D>(*m_window, "Command3D1"), Qt::LeftButton);
    QCOMPARE(accessible(status)->text(QAccessible::Name), QString());
    QCOMPARE(accessible(result)->text(QAccessible::Name), QString());
}

// The box is modal, so the click that opens it doesn't return until it is closed. A timer, running
// in the box's own event loop, looks at it and closes it, and the checks wait until the click has
// returned.
void AccessibilityTest::entryErrorBoxIsAnAlert()
{
    // Holds plain copies, because the box and its interface can't be relied on once it has been
    // closed.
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
        // A tick may come before the box is up; the next one tries again.
        if (!box)
            return;
        QAccessibleInterface* iface = accessible(box);
        seen.box = true;
        seen.role = iface->role();
        seen.name = iface->text(QAccessible::Name);
        // The alert's own name is its title, so the message is looked for as a static text
        // somewhere below it.
        seen.message = findIn(iface, [&](QAccessibleInterface* i) {
                           return i->role() == QAccessible::StaticText
                                  && i->text(QAccessible::Name) == message;
                       }) != nullptr;
        seen.okButton = findIn(iface, [](QAccessibleInterface* i) {
                            return i->role() == QAccessible::Button
                                   && i->text(QAccessible::Name) == QLatin1String("OK");
                        }) != nullptr;
        // Ends the box's event loop and lets the click return; without it the test would hang. It
        // comes after the last use of iface.
        box->done(0);
    });
    watcher.start();
    QTest::mouseClick(control<Command3D>(*m_window, "Command3D5"), Qt::LeftButton);
    watcher.stop();

    // Checked first: if no box came up, the other fields hold just their defaults and their
    // failures would mislead.
    QVERIFY(seen.box);
    QCOMPARE(seen.role, QAccessible::AlertMessage);
    QCOMPARE(seen.name, QStringLiteral("Entry Error"));
    QVERIFY2(seen.message, "the message is not among the alert's texts");
    QVERIFY(seen.okButton);
}

VANTRELLE_WINDOW_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
