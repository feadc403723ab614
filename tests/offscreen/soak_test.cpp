// Form1 under a long run of random user actions: clicks on the six command
// buttons (never End Program), focus moves by Tab and Shift+Tab, clicks into
// the text boxes, typing, editing keys and pastes of short, foreign-script and
// very long texts. Every entry-error box is closed as it appears. After each
// action the window must still be in a state the program can reach; at the
// end its memory must not have grown.
//
// The seed is printed at the start; VANTRELLE_SOAK_SEED=<number> repeats a
// run, VANTRELLE_SOAK_EVENTS=<number> changes its length (10,000).

#include "form1_test_support.h"

#include "window/command3d.h"

#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#if defined(_WIN32)
#include <windows.h>

#include <psapi.h>
#elif defined(VANTRELLE_TESTS_EMULATED)
#include <malloc.h>
#endif

using vantrelle::beamDesign;
using vantrelle::Command3D;
using vantrelle::Design;
using vantrelle::dipoleDesign;
using vantrelle::Form1;
using vantrelle::fromUtf8;
using vantrelle::Result;
using vantrelle::verticalDesign;
using vantrelle::testing::calculateButton;
using vantrelle::testing::control;
using vantrelle::testing::frequencyField;
using vantrelle::testing::labelOf;
using vantrelle::testing::selectButton;
using vantrelle::testing::showActive;
using vantrelle::testing::spacingField;
using vantrelle::testing::statusLabel;

namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident memory says
// nothing of leaks there; LeakSanitizer looks after them instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentMemoryMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool residentMemoryMeaningful = false;
#else
constexpr bool residentMemoryMeaningful = true;
#endif
#else
constexpr bool residentMemoryMeaningful = true;
#endif

struct DesignControls {
    QString name;
    QString selection;
    QString calculate;
    QString field;
    QString status;
    QStringList results;
    int maxLength; ///< of the frequency field; 0 for no limit
};

DesignControls controlsOf(const Design& design, QStringList results, int maxLength)
{
    return {fromUtf8(design.name), selectButton(design), calculateButton(design),
            frequencyField(design), statusLabel(design), std::move(results), maxLength};
}

const std::array<DesignControls, 3> designs = {{
    controlsOf(verticalDesign, {labelOf(Result::Radiator), labelOf(Result::Radial)}, 6),
    controlsOf(dipoleDesign, {labelOf(Result::Leg)}, 0),
    controlsOf(beamDesign,
               {labelOf(Result::ReflectorToDriven), labelOf(Result::DrivenToDirector),
                labelOf(Result::Reflector), labelOf(Result::Driven), labelOf(Result::Director)},
               6),
}};
const DesignControls& beam = designs[2];

const QStringList textBoxNames = vantrelle::testing::textBoxes();
const QStringList statusAndResultNames = vantrelle::testing::writtenLabels();

const QString prompt = QStringLiteral("What is the input freq? I.E. 3.5");
const std::vector<std::pair<const char*, QString>> fixedCaptions = {
    {"Label1", QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:")},
    {"Label2", prompt},
    {"Label3", QStringLiteral("Radiator Length:")},
    {"Label5", QStringLiteral("Radial Length:")},
    {"Label8", prompt},
    {"Label10", QStringLiteral("Length Of Each Leg Is:")},
    {"Label12", prompt},
    {"Label14", QStringLiteral("Reflector Length:")},
    {"Label16", QStringLiteral("Driven Length:")},
    {"Label18", QStringLiteral("Director Length:")},
    {"Label20", QStringLiteral("(C)lose Or (W)ide Spacing?  C or W")},
    {"Label21", QStringLiteral("Driven - Director:")},
    {"Label23", QStringLiteral("Reflector - Driven:")},
    {"Label25", QStringLiteral("Select An Antenna:")},
};

const QString entryErrorTitle = QStringLiteral("Entry Error");
const QString entryErrorText = QStringLiteral("Please Only Enter Numbers. Select Antenna Design Again.");
const QString spacingMessage = QStringLiteral("Please Enter Only C,c or W,w Click Beam Again");

QString rangeMessage(const DesignControls& d)
{
    return QStringLiteral("Only Enter 1.8 to 450 MHZ. Click %1 Again").arg(d.name);
}

// " 67 FT.  3 IN."; the Vertical's radial line has one blank after "FT.".
const QRegularExpression resultPattern(QStringLiteral("^ (0|[1-9][0-9]*) FT\\.  (0|[1-9]|1[01]) IN\\.$"));
const QRegularExpression radialPattern(QStringLiteral("^ (0|[1-9][0-9]*) FT\\. (0|[1-9]|1[01]) IN\\.$"));

bool resultCaptionOk(const QString& label, const QString& caption)
{
    const QRegularExpression& pattern =
        label == labelOf(Result::Radial) ? radialPattern : resultPattern;
    return pattern.match(caption).hasMatch();
}

// The heading's frequency, read by the C library: a success needs a text
// that strtod reads whole, after blanks, as a number from 1.8 to 450.
bool readsAsFrequencyInRange(const QString& text)
{
    const std::string trimmed = text.trimmed().toStdString();
    if (trimmed.empty())
        return false;
    char* end = nullptr;
    const double f = std::strtod(trimmed.c_str(), &end);
    return end == trimmed.c_str() + trimmed.size() && f >= 1.8 && f <= 450.0;
}

// A plain decimal never gets the entry error.
bool plainDecimal(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return plain.match(text).hasMatch();
}

// Types the text key by key. QTest::keyClicks knows only Latin-1; other
// characters come as an input method delivers them, a key event carrying the
// character (both halves of a surrogate pair in one event).
void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        } else {
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n),
                                Qt::NoModifier);
            i += n - 1;
        }
    }
}

// The offscreen platform warns each time a box opens that it cannot pass on
// size hints; a thousand boxes would exhaust QTest's allowance of warnings.
QtMessageHandler testLogHandler = nullptr;
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    testLogHandler(type, context, message);
}

#if defined(_WIN32)
const char* const memoryKind = "working set";
#elif defined(VANTRELLE_TESTS_EMULATED)
const char* const memoryKind = "heap in use";
#else
const char* const memoryKind = "resident";
#endif

// The memory the program holds, in KiB. Under an emulator (the arm64 build's
// tests run under qemu-user), /proc/self/status is the emulator's own, which
// grows with the code it translates as new paths run: there the heap that the
// program's allocations hold is measured instead, which only the program's
// own code changes. Windows (and Wine) tell a process its working set.
long memoryKiB()
{
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
#elif defined(VANTRELLE_TESTS_EMULATED)
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    return -1;
#endif
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomUse();

private:
    using Snapshot = std::map<QString, QString>;

    QLineEdit* box(const QString& name) const { return control<QLineEdit>(*m_window, name); }
    QLabel* label(const QString& name) const { return control<QLabel>(*m_window, name); }
    Command3D* button(const QString& name) const { return control<Command3D>(*m_window, name); }
    Snapshot snapshot() const;

    void closeEntryErrorBox();
    QString randomText(bool forSpacing);

    // One action; returns a description for the failure message.
    QString act();
    void clickSelection(const DesignControls& d);
    void clickCalculate(const DesignControls& d);
    // The state any action must leave behind.
    void checkWindow();

    std::mt19937 m_random;
    std::unique_ptr<Form1> m_window;
    int m_selected = -1; ///< the last selection command, -1 before any
    int m_boxes = 0;     ///< entry-error boxes seen and closed
    QString m_boxProblem;
    int m_successes = 0;
    int m_rangeErrors = 0;
    int m_spacingErrors = 0;
    int m_longHeadings = 0; ///< successes with a frequency text of 1,000 characters or more
};

SoakTest::Snapshot SoakTest::snapshot() const
{
    Snapshot s;
    for (const QString& name : textBoxNames)
        s[name] = box(name)->text();
    for (const QString& name : statusAndResultNames)
        s[name] = label(name)->text();
    return s;
}

void SoakTest::closeEntryErrorBox()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    ++m_boxes;
    auto* messageBox = qobject_cast<QMessageBox*>(modal);
    if (!messageBox || messageBox->windowTitle() != entryErrorTitle ||
        messageBox->text() != entryErrorText || messageBox->buttons().size() != 1)
        m_boxProblem = QStringLiteral("unexpected modal window '%1': '%2'")
                           .arg(modal->windowTitle(),
                                messageBox ? messageBox->text() : QStringLiteral("?"));
    if (messageBox && messageBox->button(QMessageBox::Ok))
        messageBox->button(QMessageBox::Ok)->click();
    else
        modal->close();
}

QString SoakTest::randomText(bool forSpacing)
{
    static const QStringList pieces = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"),
        QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("."), QStringLiteral("-"),
        QStringLiteral("+"), QStringLiteral(" "), QStringLiteral("e"), QStringLiteral("a"),
        QStringLiteral("Z"), QStringLiteral(","),
        QString::fromUtf8("\xc2\xb5"),         // µ
        QString::fromUtf8("\xd9\xa3"),         // Arabic-Indic three
        QString::fromUtf8("\xe2\x82\xac"),     // €
        QString::fromUtf8("\xf0\x9f\x93\xa1"), // satellite antenna emoji
    };
    static const QStringList frequencies = {
        QStringLiteral("1.8"),  QStringLiteral("3.5"),   QStringLiteral("7.15"),
        QStringLiteral("14.2"), QStringLiteral("14.20"), QStringLiteral("28.4"),
        QStringLiteral("146"),  QStringLiteral("450"),   QStringLiteral("1.79"),
        QStringLiteral("450.1"), QStringLiteral("0"),    QStringLiteral("500"),
        QStringLiteral("35e-1"), QStringLiteral(" 3.5 "), QStringLiteral("3,5"),
        QStringLiteral("nan"),  QStringLiteral("inf"),   QStringLiteral("-3.5"),
    };
    static const QStringList letters = {QStringLiteral("C"), QStringLiteral("c"),
                                        QStringLiteral("W"), QStringLiteral("w"),
                                        QStringLiteral("x"), QStringLiteral(" ")};
    const int kind = std::uniform_int_distribution<int>(0, 9)(m_random);
    if (forSpacing && kind < 6)
        return letters[std::uniform_int_distribution<qsizetype>(0, letters.size() - 1)(m_random)];
    if (kind < 5)
        return frequencies[std::uniform_int_distribution<qsizetype>(0, frequencies.size() - 1)(m_random)];
    if (kind == 5) {
        // A random decimal, mostly within the range.
        const double f = std::uniform_real_distribution<double>(0.5, 500.0)(m_random);
        return QString::number(f, 'f', std::uniform_int_distribution<int>(0, 3)(m_random));
    }
    QString text;
    const int length = std::uniform_int_distribution<int>(1, 8)(m_random);
    for (int i = 0; i < length; ++i)
        text += pieces[std::uniform_int_distribution<qsizetype>(0, pieces.size() - 1)(m_random)];
    return text;
}

void SoakTest::clickSelection(const DesignControls& d)
{
    QTest::mouseClick(button(d.selection), Qt::LeftButton);
    m_selected = static_cast<int>(&d - designs.data());
    for (const auto& [name, text] : snapshot())
        QVERIFY2(text.isEmpty(), qPrintable(name));
    QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(box(d.field)));
}

void SoakTest::clickCalculate(const DesignControls& d)
{
    const Snapshot before = snapshot();
    const int boxesBefore = m_boxes;
    QTest::mouseClick(button(d.calculate), Qt::LeftButton);
    QVERIFY2(m_boxProblem.isEmpty(), qPrintable(m_boxProblem));
    QVERIFY(!QApplication::activeModalWidget());
    const Snapshot after = snapshot();
    const QString field = before.at(d.field);

    // Nothing of another design, and no text box but the design's own
    // frequency field, ever changes.
    for (const auto& [name, text] : after) {
        const bool own = name == d.field || name == d.status || d.results.contains(name);
        if (!own)
            QVERIFY2(text == before.at(name), qPrintable(name));
    }
    const auto resultsUnchanged = [&] {
        for (const QString& r : d.results)
            if (after.at(r) != before.at(r))
                return false;
        return true;
    };

    if (m_boxes != boxesBefore) {
        QCOMPARE(m_boxes, boxesBefore + 1);
        // A window manager hands the keyboard back to the window once the
        // box is gone; the offscreen platform has none, so the test does.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY2(!plainDecimal(field), qPrintable(field));
        QCOMPARE(after.at(d.field), QString());
        QCOMPARE(after.at(d.status), before.at(d.status));
        QVERIFY(resultsUnchanged());
        return;
    }
    QCOMPARE(after.at(d.field), field);
    const QString status = after.at(d.status);
    if (status == rangeMessage(d)) {
        QVERIFY2(!readsAsFrequencyInRange(field), qPrintable(field));
        QVERIFY(resultsUnchanged());
        ++m_rangeErrors;
    } else if (&d == &beam && status == spacingMessage) {
        const QString letter = after.at(spacingField());
        QVERIFY2(letter != QStringLiteral("C") && letter != QStringLiteral("c") &&
                     letter != QStringLiteral("W") && letter != QStringLiteral("w"),
                 qPrintable(letter));
        QVERIFY(resultsUnchanged());
        ++m_spacingErrors;
    } else {
        QCOMPARE(status, QStringLiteral("%1 Antenna Design - Freq: %2 MHZ").arg(d.name, field));
        QVERIFY2(readsAsFrequencyInRange(field), qPrintable(field));
        for (const QString& r : d.results)
            QVERIFY2(resultCaptionOk(r, after.at(r)), qPrintable(after.at(r)));
        ++m_successes;
        if (field.size() >= 1000)
            ++m_longHeadings;
    }
}

QString SoakTest::act()
{
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); };
    const int roll = pick(1000);
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());

    if (roll < 50) {
        const DesignControls& d = designs[static_cast<std::size_t>(pick(3))];
        clickSelection(d);
        return QStringLiteral("click %1").arg(d.selection);
    }
    // Mostly the design in hand, as a user would; else any, the Vertical's
    // closed field included.
    const int inHand = m_selected >= 0 ? m_selected : 1 + pick(2);
    if (roll < 190) {
        const DesignControls& d = designs[static_cast<std::size_t>(pick(3) == 0 ? pick(3) : inHand)];
        clickCalculate(d);
        return QStringLiteral("click %1").arg(d.calculate);
    }
    if (roll >= 330 && roll < 450) {
        const int which = pick(10);
        const QString name = which < 5   ? designs[static_cast<std::size_t>(inHand)].field
                             : which < 7 ? spacingField()
                                         : textBoxNames[pick(4)];
        QTest::mouseClick(box(name), Qt::LeftButton);
        return QStringLiteral("click into %1").arg(name);
    }
    // Keys go to the focused text box; with the focus on a button they
    // become a focus move, so that no key presses a button.
    if (roll < 330 || !focused) {
        const bool back = pick(2) == 1;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
    }
    const bool spacing = focused == box(spacingField());
    if (roll < 800) {
        if (pick(4) != 0)
            focused->selectAll();
        const QString text = randomText(spacing);
        typeText(focused, text);
        return QStringLiteral("type '%1' into %2").arg(text, focused->objectName());
    }
    if (roll < 880) {
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 5> keys = {{
            {Qt::Key_Backspace, Qt::NoModifier},
            {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_Home, Qt::NoModifier},
            {Qt::Key_End, Qt::ShiftModifier},
            {Qt::Key_Left, Qt::NoModifier},
        }};
        const auto& [key, modifiers] = keys[static_cast<std::size_t>(pick(5))];
        QTest::keyClick(focused, key, modifiers);
        return QStringLiteral("key %1 in %2").arg(key).arg(focused->objectName());
    }
    // A paste: mostly short, now and then 100,000 characters, sometimes a
    // valid number that long.
    QString text;
    const int kind = pick(100);
    if (kind < 2)
        text = QStringLiteral("3.") + QString(100'000 - 2, QLatin1Char('0'));
    else if (kind < 4)
        text = QString(100'000, QLatin1Char('7'));
    else if (kind < 6)
        text = QString::fromUtf8("\xd9\xa3").repeated(50'000) + QString::fromUtf8("\xf0\x9f\x93\xa1");
    else
        text = randomText(spacing);
    if (pick(2) == 0)
        focused->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(focused, QKeySequence::Paste);
    return QStringLiteral("paste %1 characters '%2' into %3")
        .arg(text.size())
        .arg(text.left(20), focused->objectName());
}

void SoakTest::checkWindow()
{
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_window->isVisible());
    const bool enabled[3] = {box(designs[0].field)->isEnabled(), box(designs[1].field)->isEnabled(),
                             box(designs[2].field)->isEnabled()};
    if (m_selected < 0) {
        QVERIFY(!enabled[0] && enabled[1] && enabled[2]);
    } else {
        for (int i = 0; i < 3; ++i)
            QCOMPARE(enabled[i], i == m_selected);
    }
    QVERIFY(box(spacingField())->isEnabled());

    QVERIFY(box(frequencyField(verticalDesign))->text().size() <= 6);
    QVERIFY(box(frequencyField(beamDesign))->text().size() <= 6);
    QVERIFY(box(spacingField())->text().size() <= 1);

    for (const auto& [name, caption] : fixedCaptions)
        QCOMPARE(label(QString::fromLatin1(name))->text(), caption);

    for (const DesignControls& d : designs) {
        const QString status = label(d.status)->text();
        const QString heading = QStringLiteral("%1 Antenna Design - Freq: ").arg(d.name);
        const bool isHeading = status.startsWith(heading) && status.endsWith(QStringLiteral(" MHZ"));
        if (isHeading) {
            const QString frequency = status.sliced(heading.size(), status.size() - heading.size() - 4);
            QVERIFY2(readsAsFrequencyInRange(frequency), qPrintable(status.left(200)));
            if (d.maxLength > 0)
                QVERIFY(frequency.size() <= d.maxLength);
        } else {
            QVERIFY2(status.isEmpty() || status == rangeMessage(d) ||
                         (&d == &beam && status == spacingMessage),
                     qPrintable(status.left(200)));
        }
        // A design's results are all there or all blank; a heading means
        // they are there.
        int shown = 0;
        for (const QString& r : d.results) {
            const QString caption = label(r)->text();
            if (!caption.isEmpty()) {
                QVERIFY2(resultCaptionOk(r, caption), qPrintable(caption));
                ++shown;
            }
        }
        QVERIFY(shown == 0 || shown == static_cast<int>(d.results.size()));
        if (isHeading)
            QVERIFY(shown > 0);
    }
}

void SoakTest::randomUse()
{
    bool ok = false;
    std::uint32_t seed = qEnvironmentVariable("VANTRELLE_SOAK_SEED").toUInt(&ok);
    if (!ok)
        seed = std::random_device{}();
    int events = qEnvironmentVariableIntValue("VANTRELLE_SOAK_EVENTS", &ok);
    if (!ok || events <= 0)
        events = 10'000;
    qInfo("seed %u (VANTRELLE_SOAK_SEED=%u repeats this run), %d events", seed, seed, events);
    m_random.seed(seed);
    testLogHandler = qInstallMessageHandler(dropSizeHintWarnings);
    const auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(testLogHandler); });

    // The box's own event loop runs this as soon as the box is up.
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, this, &SoakTest::closeEntryErrorBox);
    closer.start();

    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
    checkWindow();

    long baseline = -1;
    for (int i = 0; i < events; ++i) {
        const QString what = act();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("event %1 (%2), seed %3").arg(i).arg(what).arg(seed)));
        checkWindow();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after event %1 (%2), seed %3").arg(i).arg(what).arg(seed)));
        // Let the window paint now and then, long captions included.
        if (i % 25 == 0)
            QCoreApplication::processEvents();
        if (i == std::min(1000, events / 10))
            baseline = memoryKiB();
    }
    const long end = memoryKiB();
    qInfo("%d calculations: %d results (%d of a frequency text of 1,000 characters or more), "
          "%d range errors, %d spacing errors, %d entry errors; %s %ld KiB after the first "
          "thousand events, %ld KiB at the end",
          m_successes + m_rangeErrors + m_spacingErrors + m_boxes, m_successes, m_longHeadings,
          m_rangeErrors, m_spacingErrors, m_boxes, memoryKind, baseline, end);
    QVERIFY(m_successes > 0 && m_rangeErrors > 0 && m_spacingErrors > 0 && m_boxes > 0);
    QVERIFY(baseline > 0 && end > 0);
    // 20 MiB, or a tenth more, whichever is larger.
    if (residentMemoryMeaningful)
        QVERIFY2(end - baseline <= std::max(20L * 1024, baseline / 10),
                 qPrintable(QStringLiteral("grew from %1 KiB to %2 KiB").arg(baseline).arg(end)));
    m_window.reset();
}

VANTRELLE_WINDOW_TEST_MAIN(SoakTest)

#include "soak_test.moc"
