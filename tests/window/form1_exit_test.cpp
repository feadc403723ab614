// The ways the program ends: the End Program button and the window's close
// box both end the application's event loop at once, with exit code 0 and
// nothing asked. Each case runs the real event loop until it returns.

#include "form1_test_support.h"

#include "command3d.h"

#include <QTimer>

using vantrelle::Command3D;
using vantrelle::Form1;
using vantrelle::testing::control;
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
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<bool>("withResults");

    QTest::newRow("End Program right after start") << false << false;
    QTest::newRow("End Program with a frequency typed and results shown") << false << true;
    QTest::newRow("close box right after start") << true << false;
    QTest::newRow("close box with a frequency typed and results shown") << true << true;
}

void Form1ExitTest::programEnds()
{
    QFETCH(bool, byCloseBox);
    QFETCH(bool, withResults);

    Form1 window;
    QVERIFY(showActive(window));
    if (withResults) {
        QTest::keyClicks(control<QLineEdit>(window, "Text2"), QStringLiteral("3.5"));
        QTest::mouseClick(control<Command3D>(window, "Command3D5"), Qt::LeftButton);
        QVERIFY(!control<QLabel>(window, "Label11")->text().isEmpty());
        QTest::keyClicks(control<QLineEdit>(window, "Text3"), QStringLiteral("14.2"));
    }

    bool ended = false;
    bool askedSomething = false;
    QTimer::singleShot(0, &window, [&] {
        if (byCloseBox)
            window.close();
        else
            QTest::mouseClick(control<Command3D>(window, "Command3D7"), Qt::LeftButton);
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
