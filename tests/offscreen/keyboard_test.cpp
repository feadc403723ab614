// Form1 from the keyboard alone. Space, Return and keypad Enter press the
// button that has the focus; in a text box Enter does nothing, and Escape
// nothing anywhere: the window has neither a default nor a cancel button.
// The entry error's message box closes with Enter, Space or Escape, after
// which the focus is back on the button that opened it, ready for the next
// press.

#include "form1_test_support.h"

#include "window/command3d.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <vector>

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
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

namespace {

// Text box name and text, typed before the key.
using Typed = QList<QPair<QString, QString>>;

const QStringList controlsWithText = {
    frequencyField(verticalDesign),   frequencyField(dipoleDesign),   frequencyField(beamDesign),
    spacingField(),   labelOf(Result::Radiator),  labelOf(Result::Radial),
    statusLabel(verticalDesign),  statusLabel(dipoleDesign),  labelOf(Result::Leg),
    statusLabel(beamDesign), labelOf(Result::Reflector), labelOf(Result::Driven),
    labelOf(Result::Director), labelOf(Result::DrivenToDirector), labelOf(Result::ReflectorToDriven),
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyPressesTheFocusedButton_data();
    void keyPressesTheFocusedButton();
    void enterPressesOnTheKeyAndClicksOnItsRelease_data();
    void enterPressesOnTheKeyAndClicksOnItsRelease();
    void enterInATextBoxAndEscapeDoNothing_data();
    void enterInATextBoxAndEscapeDoNothing();
    void entryErrorBoxClosesFromTheKeyboard_data();
    void entryErrorBoxClosesFromTheKeyboard();

private:
    QWidget* widget(const QString& name) const
    {
        return m_window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    void type(const Typed& typed);
    QStringList texts() const;

    std::unique_ptr<Form1> m_window;
};

void KeyboardTest::init()
{
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
}

void KeyboardTest::cleanup()
{
    m_window.reset();
}

void KeyboardTest::type(const Typed& typed)
{
    for (const auto& [name, text] : typed) {
        auto* box = qobject_cast<QLineEdit*>(widget(name));
        QVERIFY(box);
        box->setText(text);
    }
}

QStringList KeyboardTest::texts() const
{
    QStringList result;
    for (const QString& name : controlsWithText) {
        const QWidget* w = widget(name);
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            result.append(name + QLatin1Char('=') + box->text());
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            result.append(name + QLatin1Char('=') + label->text());
    }
    return result;
}

namespace {

struct PressKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

const PressKey pressKeys[] = {
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
};

} // namespace

void KeyboardTest::keyPressesTheFocusedButton_data()
{
    // What shows that the button's command ran: where the focus went, or the
    // design heading in the status label. That End Program ends the program
    // from the keyboard is the exit test's: outside the application's event
    // loop here, it can only click.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("statusLabel");
    QTest::addColumn<QString>("heading");

    struct Button {
        QString name;
        const char* command;
        Typed typed;
        QString focusAfter;
        QString statusLabel;
        const char* heading;
    };
    const Button buttons[] = {
        {selectButton(verticalDesign), "selects the Vertical", {}, frequencyField(verticalDesign),
         {}, ""},
        {selectButton(dipoleDesign), "selects the Dipole", {}, frequencyField(dipoleDesign), {},
         ""},
        {selectButton(beamDesign), "selects the Beam", {}, frequencyField(beamDesign), {}, ""},
        {calculateButton(verticalDesign), "calculates the Vertical",
         {{frequencyField(verticalDesign), QStringLiteral("7.1")}},
         calculateButton(verticalDesign), statusLabel(verticalDesign),
         "Vertical Antenna Design - Freq: 7.1 MHZ"},
        {calculateButton(dipoleDesign), "calculates the Dipole",
         {{frequencyField(dipoleDesign), QStringLiteral("3.5")}}, calculateButton(dipoleDesign),
         statusLabel(dipoleDesign), "Dipole Antenna Design - Freq: 3.5 MHZ"},
        {calculateButton(beamDesign), "calculates the Beam",
         {{frequencyField(beamDesign), QStringLiteral("14.2")}, {spacingField(), QStringLiteral("C")}},
         calculateButton(beamDesign), statusLabel(beamDesign),
         "Beam Antenna Design - Freq: 14.2 MHZ"},
        {endProgram(), "ends the program", {}, endProgram(), {}, ""},
    };
    for (const Button& b : buttons)
        for (const PressKey& k : pressKeys)
            QTest::newRow(qPrintable(QStringLiteral("%1 on the button that %2")
                                         .arg(QLatin1String(k.name), QLatin1String(b.command))))
                << b.name << static_cast<int>(k.key) << static_cast<int>(k.modifiers) << b.typed
                << b.focusAfter << b.statusLabel << QString::fromLatin1(b.heading);
}

void KeyboardTest::keyPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Typed, typed);
    QFETCH(QString, focusAfter);
    QFETCH(QString, statusLabel);
    QFETCH(QString, heading);

    type(typed);
    auto* target = control<Command3D>(*m_window, qPrintable(button));
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicked(target, &Command3D::clicked);

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key),
                    Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicked.count(), 1);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    if (!statusLabel.isEmpty())
        QCOMPARE(control<QLabel>(*m_window, statusLabel)->text(), heading);
}

void KeyboardTest::enterPressesOnTheKeyAndClicksOnItsRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (const PressKey& k : pressKeys)
        QTest::newRow(k.name) << static_cast<int>(k.key) << static_cast<int>(k.modifiers);
}

void KeyboardTest::enterPressesOnTheKeyAndClicksOnItsRelease()
{
    // As with Space: the key going down shows the button pressed in, and
    // only its release clicks. A key held down repeats its press, and the
    // repeats click nothing, nor does a release that no press preceded.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto k = static_cast<Qt::Key>(key);
    const auto m = Qt::KeyboardModifiers(modifiers);

    type({{frequencyField(dipoleDesign), QStringLiteral("3.5")}});
    auto* button = control<Command3D>(*m_window, calculateButton(dipoleDesign));
    QVERIFY(button);
    button->setFocus();
    QSignalSpy pressed(button, &Command3D::pressed);
    QSignalSpy clicked(button, &Command3D::clicked);

    QTest::keyRelease(button, k, m);
    QCOMPARE(clicked.count(), 0);

    QTest::keyPress(button, k, m);
    QVERIFY(button->isDown());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(control<QLabel>(*m_window, statusLabel(dipoleDesign))->text().isEmpty());

    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent release(QEvent::KeyRelease, k, m, QString(), true);
        QApplication::sendEvent(button, &release);
        QKeyEvent press(QEvent::KeyPress, k, m, QString(), true);
        QApplication::sendEvent(button, &press);
    }
    QVERIFY(button->isDown());
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 0);

    QTest::keyRelease(button, k, m);
    QVERIFY(!button->isDown());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(control<QLabel>(*m_window, statusLabel(dipoleDesign))->text(),
             QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ"));
}

void KeyboardTest::enterInATextBoxAndEscapeDoNothing_data()
{
    // The design whose selection opens the text box is selected first.
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    struct Box {
        const char* what;
        QString select;
        QString box;
    };
    const Box boxes[] = {
        {"the Vertical's field", selectButton(verticalDesign), frequencyField(verticalDesign)},
        {"the Dipole's field", selectButton(dipoleDesign), frequencyField(dipoleDesign)},
        {"the Beam's field", selectButton(beamDesign), frequencyField(beamDesign)},
        {"the spacing field", selectButton(beamDesign), spacingField()},
    };
    for (const auto& [what, select, box] : boxes)
        for (const auto& [key, keyName] :
             {std::pair{Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"},
              {Qt::Key_Escape, "Escape"}})
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(QLatin1String(keyName),
                                                                  QLatin1String(what))))
                << select << box << static_cast<int>(key);
    for (const auto& [what, button] :
         {std::pair{"the Vertical's selection", selectButton(verticalDesign)},
          {"Calculate Dipole", calculateButton(dipoleDesign)}, {"End Program", endProgram()}})
        QTest::newRow(qPrintable(QStringLiteral("Escape on %1").arg(QLatin1String(what))))
            << QString() << button << static_cast<int>(Qt::Key_Escape);
}

void KeyboardTest::enterInATextBoxAndEscapeDoNothing()
{
    // With a frequency in every open field, a key that pressed any button
    // would change a text, move the focus, open a box or end the program.
    QFETCH(QString, select);
    QFETCH(QString, focus);
    QFETCH(int, key);

    if (!select.isEmpty())
        control<Command3D>(*m_window, qPrintable(select))->click();
    for (const auto& [name, text] :
         {std::pair{frequencyField(verticalDesign), "7.1"}, {frequencyField(dipoleDesign), "3.5"},
          {frequencyField(beamDesign), "14.2"}, {spacingField(), "W"}}) {
        auto* box = control<QLineEdit>(*m_window, name);
        if (box->isEnabled())
            box->setText(QString::fromLatin1(text));
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Command3D* button : m_window->findChildren<Command3D*>(Qt::FindDirectChildrenOnly)) {
        spies.push_back(std::make_unique<QSignalSpy>(button, &Command3D::pressed));
        spies.push_back(std::make_unique<QSignalSpy>(button, &Command3D::clicked));
    }
    QCOMPARE(spies.size(), std::size_t{14});
    QWidget* focused = widget(focus);
    QVERIFY(focused);
    focused->setFocus();
    QCOMPARE(QApplication::focusWidget(), focused);
    const QStringList before = texts();

    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    // A click that a key only schedules comes a tenth of a second later.
    QTest::qWait(120);

    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(texts(), before);
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_window->isVisible());
}

void KeyboardTest::entryErrorBoxClosesFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("frequency");

    QTest::newRow("Return") << static_cast<int>(Qt::Key_Return) << QStringLiteral("abc");
    QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter) << QStringLiteral("abc");
    QTest::newRow("Space") << static_cast<int>(Qt::Key_Space) << QStringLiteral("abc");
    QTest::newRow("Escape") << static_cast<int>(Qt::Key_Escape) << QStringLiteral("abc");
    QTest::newRow("Return, empty field") << static_cast<int>(Qt::Key_Return) << QString();
}

void KeyboardTest::entryErrorBoxClosesFromTheKeyboard()
{
    // Space on the Dipole's Calculate button with no number in its field opens
    // the box; the key goes to whatever has the focus once the box is up.
    QFETCH(int, key);
    QFETCH(QString, frequency);

    type({{frequencyField(dipoleDesign), frequency}});
    auto* calculate = control<Command3D>(*m_window, calculateButton(dipoleDesign));
    QVERIFY(calculate);
    calculate->setFocus();

    struct Seen {
        QString title;
        QString text;
        bool focusInBox = false;
        bool keySent = false;
        bool forced = false;
    } seen;
    QPointer<QWidget> keyTarget;
    QTimer watcher;
    watcher.setInterval(10);
    int ticks = 0;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (seen.keySent || ++ticks > 300) {
            // The key did not close it (or the box never got the focus): close
            // it anyway, the test has failed.
            seen.forced = true;
            box->done(0);
            return;
        }
        QWidget* focus = QApplication::focusWidget();
        if (QApplication::activeWindow() != box || !focus || !box->isAncestorOf(focus))
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.focusInBox = true;
        seen.keySent = true;
        keyTarget = focus;
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    });
    watcher.start();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    watcher.stop();

    QVERIFY(seen.keySent);
    QVERIFY2(!seen.forced, "the key did not close the box");
    QCOMPARE(seen.title, QStringLiteral("Entry Error"));
    QCOMPARE(seen.text, QStringLiteral("Please Only Enter Numbers. Select Antenna Design Again."));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(control<QLineEdit>(*m_window, frequencyField(dipoleDesign))->text(), QString());
    // The window keeps the button as its focus, and gives it back when it is
    // active again.
    QCOMPARE(m_window->focusWidget(), calculate);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), calculate);
}

VANTRELLE_WINDOW_TEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"
