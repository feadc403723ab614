// Form1 from the keyboard alone. Space presses the button that has the
// focus; Enter and Escape do nothing on the window, which has neither a
// default nor a cancel button; and the entry error's message box closes with
// Enter, Space or Escape, after which the focus is back on the button that
// opened it, ready for the next press.

#include "form1_test_support.h"

#include "command3d.h"

#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <vector>

using vantrelle::Command3D;
using vantrelle::Form1;
using vantrelle::testing::control;
using vantrelle::testing::showActive;

namespace {

// Text box name and text, typed before the key.
using Typed = QList<QPair<QString, QString>>;

const QStringList controlsWithText = {
    QStringLiteral("Text1"),   QStringLiteral("Text2"),   QStringLiteral("Text3"),
    QStringLiteral("Text4"),   QStringLiteral("Label4"),  QStringLiteral("Label6"),
    QStringLiteral("Label7"),  QStringLiteral("Label9"),  QStringLiteral("Label11"),
    QStringLiteral("Label13"), QStringLiteral("Label15"), QStringLiteral("Label17"),
    QStringLiteral("Label19"), QStringLiteral("Label22"), QStringLiteral("Label24"),
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void spacePressesTheFocusedButton_data();
    void spacePressesTheFocusedButton();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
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

void KeyboardTest::spacePressesTheFocusedButton_data()
{
    // What shows that the button's command ran: where the focus went, or
    // the design heading in the status label.
    QTest::addColumn<QString>("button");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("statusLabel");
    QTest::addColumn<QString>("heading");

    QTest::newRow("Command3D1 selects the Vertical")
        << QStringLiteral("Command3D1") << Typed{} << QStringLiteral("Text1") << QString()
        << QString();
    QTest::newRow("Command3D2 selects the Dipole")
        << QStringLiteral("Command3D2") << Typed{} << QStringLiteral("Text2") << QString()
        << QString();
    QTest::newRow("Command3D3 selects the Beam")
        << QStringLiteral("Command3D3") << Typed{} << QStringLiteral("Text3") << QString()
        << QString();
    QTest::newRow("Command3D4 calculates the Vertical")
        << QStringLiteral("Command3D4") << Typed{{QStringLiteral("Text1"), QStringLiteral("7.1")}}
        << QStringLiteral("Command3D4") << QStringLiteral("Label7")
        << QStringLiteral("Vertical Antenna Design - Freq: 7.1 MHZ");
    QTest::newRow("Command3D5 calculates the Dipole")
        << QStringLiteral("Command3D5") << Typed{{QStringLiteral("Text2"), QStringLiteral("3.5")}}
        << QStringLiteral("Command3D5") << QStringLiteral("Label9")
        << QStringLiteral("Dipole Antenna Design - Freq: 3.5 MHZ");
    QTest::newRow("Command3D6 calculates the Beam")
        << QStringLiteral("Command3D6")
        << Typed{{QStringLiteral("Text3"), QStringLiteral("14.2")},
                 {QStringLiteral("Text4"), QStringLiteral("C")}}
        << QStringLiteral("Command3D6") << QStringLiteral("Label13")
        << QStringLiteral("Beam Antenna Design - Freq: 14.2 MHZ");
}

void KeyboardTest::spacePressesTheFocusedButton()
{
    QFETCH(QString, button);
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

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QCOMPARE(clicked.count(), 1);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    if (!statusLabel.isEmpty())
        QCOMPARE(control<QLabel>(*m_window, qPrintable(statusLabel))->text(), heading);
}

void KeyboardTest::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    for (const char* focus : {"Command3D1", "Command3D5", "Command3D7", "Text2"}) {
        for (const auto& [key, keyName] :
             {std::pair{Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"},
              {Qt::Key_Escape, "Escape"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(QLatin1String(keyName),
                                                                  QLatin1String(focus))))
                << QString::fromLatin1(focus) << static_cast<int>(key);
        }
    }
}

void KeyboardTest::enterAndEscapeDoNothing()
{
    // With a frequency in every open field, a key that pressed any button
    // would change a text, move the focus, open a box or end the program.
    QFETCH(QString, focus);
    QFETCH(int, key);

    type({{QStringLiteral("Text2"), QStringLiteral("3.5")},
          {QStringLiteral("Text3"), QStringLiteral("14.2")},
          {QStringLiteral("Text4"), QStringLiteral("W")}});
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
    // Space on the Dipole's Calculate button with no number in Text2 opens
    // the box; the key goes to whatever has the focus once the box is up.
    QFETCH(int, key);
    QFETCH(QString, frequency);

    type({{QStringLiteral("Text2"), frequency}});
    auto* calculate = control<Command3D>(*m_window, "Command3D5");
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
    QCOMPARE(control<QLineEdit>(*m_window, "Text2")->text(), QString());
    // The window keeps the button as its focus, and gives it back when it is
    // active again.
    QCOMPARE(m_window->focusWidget(), calculate);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(QApplication::focusWidget(), calculate);
}

VANTRELLE_WINDOW_TEST_MAIN(KeyboardTest)

#include "keyboard_test.moc"
