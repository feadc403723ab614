// The ways the program ends: the End Program button, clicked or pressed from
// the keyboard, and the window's close box all end the application's event loop at once, with exit code 0 and
// nothing asked. Each case runs the real event loop until it returns.

#include "form1_test_support.h"

#include "window/command3d.h"

#include <QTimer>

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::Result;
using vantrelle::testing::calculateButton;
using vantrelle::testing::control;
using vantrelle::testing::endProgram;
using vantrelle::testing::frequencyField;
using vantrelle::testing::labelOf;
using vantrelle::testing::showActive;

namespace {

// Ends a loop that the program failed to end.
constexpr int givenUp = 99;

} // namespace

class Form1ExitTest : public QObject {
    Q_OBJECT

private slots:
    void programEnds_data();
    void programEnds();
};

void Form1ExitTest::programEnds_data()
{
    // By the window's close box, or by End Program: clicked with the pointer,
    // or pressed by a key once it has the focus.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withResults");

    for (const char* how : {"End Program by the pointer", "End Program by Space",
                            "End Program by Return", "End Program by keypad Enter",
                            "close box"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 right after start").arg(QLatin1String(how))))
            << QString::fromLatin1(how) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 with a frequency typed and results shown")
                                     .arg(QLatin1String(how))))
            << QString::fromLatin1(how) << true;
    }
}

void Form1ExitTest::programEnds()
{
    QFETCH(QString, how);
    QFETCH(bool, withResults);

    Form1 window;
    QVERIFY(showActive(window));
    if (withResults) {
        QTest::keyClicks(control<QLineEdit>(window, frequencyField(dipoleDesign)),
                         QStringLiteral("3.5"));
        QTest::mouseClick(control<Command3D>(window, calculateButton(dipoleDesign)),
                          Qt::LeftButton);
        QVERIFY(!control<QLabel>(window, labelOf(Result::Leg))->text().isEmpty());
        QTest::keyClicks(control<QLineEdit>(window, frequencyField(beamDesign)),
                         QStringLiteral("14.2"));
    }

    bool ended = false;
    bool askedSomething = false;
    QTimer::singleShot(0, &window, [&] {
        auto* button = control<Command3D>(window, endProgram());
        if (how == QLatin1String("close box")) {
            window.close();
        } else if (how.endsWith(QLatin1String("pointer"))) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            button->setFocus();
            const bool keypad = how.endsWith(QLatin1String("keypad Enter"));
            const Qt::Key key = how.endsWith(QLatin1String("Space")) ? Qt::Key_Space
                                : keypad                             ? Qt::Key_Enter
                                                                     : Qt::Key_Return;
            QTest::keyClick(button, key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        }
        ended = true;
    });
    // Anything modal that opens on the way out is a question to the user.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &window, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            askedSomething = true;
            modal->close();
        }
    });
    watcher.start(10);
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(givenUp); });

    const int exitCode = QCoreApplication::exec();

    QVERIFY(ended);
    QVERIFY(!askedSomething);
    QCOMPARE(exitCode, 0);
}

VANTRELLE_WINDOW_TEST_MAIN(Form1ExitTest)

#include "form1_exit_test.moc"
