// The text boxes' own accessible text interface against Qt's: a screen
// reader reads, selects and edits a frequency field through it, and to
// every question it must answer as Qt's line edit does for a line edit in
// the same state. Qt's answers come from a plain QLineEdit beside the
// window, which the window's accessibility factory leaves to Qt. The run of
// text attributes, the reason ours exists, has a test of its own; the two
// other answers where ours differs say why where they are asked.

#include "form1_test_support.h"

#include "window/accessibletextbox.h"
#include "window/flattextbox.h"

#include <QAccessible>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using vantrelle::AccessibleTextBox;
using vantrelle::beamDesign;
using vantrelle::dipoleDesign;
using vantrelle::FlatTextBox;
using vantrelle::Design;
using vantrelle::Form1;
using vantrelle::verticalDesign;
using vantrelle::testing::control;
using vantrelle::testing::frequencyField;
using vantrelle::testing::showActive;

namespace {

// A state of a text box, made the same way in ours and in the twin.
struct TextBoxState {
    QString text;
    int cursor = -1;             // -1: at the end
    int shiftLeft = 0;           // Shift+Left presses after placing the caret
    std::optional<std::pair<int, int>> added = std::nullopt; // through the interface
    bool enabled = true;
};

QString span(int start, int end)
{
    return QStringLiteral("[%1,%2)").arg(start).arg(end);
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// What the line edit itself holds, asked of the widget and not of either
// interface: after a question that changes the box, this is its answer.
QString held(const QLineEdit& box)
{
    const int start = box.selectionStart();
    return QStringLiteral("text %1 caret %2 selection %3")
        .arg(quoted(box.text()))
        .arg(box.cursorPosition())
        .arg(start < 0 ? QStringLiteral("none")
                       : span(start, start + static_cast<int>(box.selectedText().size())));
}

// The states a text box can have, but for the focus: only one of the two
// boxes can hold it.
QString stateText(QAccessible::State state)
{
    QStringList set;
    const auto flag = [&set](const char* name, quint64 on) {
        if (on)
            set.append(QLatin1StringView(name));
    };
    flag("disabled", state.disabled);
    flag("editable", state.editable);
    flag("readOnly", state.readOnly);
    flag("selectableText", state.selectableText);
    flag("focusable", state.focusable);
    flag("multiLine", state.multiLine);
    flag("passwordEdit", state.passwordEdit);
    flag("invisible", state.invisible);
    flag("offscreen", state.offscreen);
    flag("selected", state.selected);
    flag("busy", state.busy);
    flag("hasPopup", state.hasPopup);
    flag("modal", state.modal);
    flag("searchEdit", state.searchEdit);
    flag("supportsAutoCompletion", state.supportsAutoCompletion);
    return set.join(QLatin1Char(' '));
}

const char* boundaryName(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary: return "char";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    case QAccessible::NoBoundary: return "none";
    }
    return "?";
}

// Where ours is meant to answer otherwise than Qt's: ours' answer, Qt's
// answer where Qt answers at all, and why.
struct Difference {
    QString ours;
    std::optional<QString> qts;
    const char* reason;
};

// One question put to an interface; the answer as text. Where ours is meant
// to differ in the state of the twin, what the difference is.
struct Question {
    QString name;
    std::function<QString(QAccessibleInterface&, QLineEdit&)> ask;
    std::function<std::optional<Difference>(const QLineEdit&)> differs = {};
};

std::vector<Question> questions(int length)
{
    using Iface = QAccessibleInterface;
    std::vector<Question> all;
    const auto add = [&all](QString name, std::function<QString(Iface&, QLineEdit&)> ask) {
        all.push_back({std::move(name), std::move(ask)});
    };
    const auto differs = [&all](std::function<std::optional<Difference>(const QLineEdit&)> when) {
        all.back().differs = std::move(when);
    };

    add(QStringLiteral("text(Value)"),
        [](Iface& i, QLineEdit&) { return quoted(i.text(QAccessible::Value)); });
    add(QStringLiteral("text(Name)"),
        [](Iface& i, QLineEdit&) { return quoted(i.text(QAccessible::Name)); });
    add(QStringLiteral("text(Description)"),
        [](Iface& i, QLineEdit&) { return quoted(i.text(QAccessible::Description)); });
    add(QStringLiteral("role"),
        [](Iface& i, QLineEdit&) { return QString::number(i.role()); });
    add(QStringLiteral("state"), [](Iface& i, QLineEdit&) { return stateText(i.state()); });
    add(QStringLiteral("cursorPosition"), [](Iface& i, QLineEdit&) {
        return QString::number(i.textInterface()->cursorPosition());
    });
    add(QStringLiteral("characterCount"), [](Iface& i, QLineEdit&) {
        return QString::number(i.textInterface()->characterCount());
    });

    // Offsets before the start and past the end, reversed, empty and whole.
    const std::pair<int, int> ranges[] = {
        {0, length}, {-1, 2}, {-5, -1}, {0, length + 3}, {2, length + 3},
        {length, length + 1}, {-1, length + 1}, {3, 1}, {1, 1}, {1, 2},
    };
    // Structured bindings are copied into the lambdas by init-captures:
    // clang before 16 cannot capture them by name.
    for (const auto& [start, end] : ranges)
        add(QStringLiteral("text(%1, %2)").arg(start).arg(end),
            [start = start, end = end](Iface& i, QLineEdit&) {
                return quoted(i.textInterface()->text(start, end));
            });

    // -2 is the caret, -1 the end.
    std::vector<int> offsets = {-2, -1, 0, 1, 2, length - 1, length};
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    using Boundary = QAccessible::TextBoundaryType;
    using Reader = QString (QAccessibleTextInterface::*)(int, Boundary, int*, int*) const;
    const std::pair<const char*, Reader> readers[] = {
        {"textBeforeOffset", &QAccessibleTextInterface::textBeforeOffset},
        {"textAtOffset", &QAccessibleTextInterface::textAtOffset},
        {"textAfterOffset", &QAccessibleTextInterface::textAfterOffset},
    };
    const Boundary boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                   QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                   QAccessible::LineBoundary, QAccessible::NoBoundary};
    for (const auto& [readerName, reader] : readers)
        for (const Boundary boundary : boundaries)
            for (const int offset : offsets) {
                add(QStringLiteral("%1(%2, %3)")
                        .arg(QLatin1StringView(readerName))
                        .arg(offset)
                        .arg(QLatin1StringView(boundaryName(boundary))),
                    [reader = reader, offset, boundary](Iface& i, QLineEdit&) {
                        int start = -9;
                        int end = -9;
                        const QString text =
                            (i.textInterface()->*reader)(offset, boundary, &start, &end);
                        return quoted(text) + QLatin1Char(' ') + span(start, end);
                    });
                if (reader != &QAccessibleTextInterface::textAtOffset
                    || (boundary != QAccessible::WordBoundary
                        && boundary != QAccessible::SentenceBoundary))
                    continue;
                differs([offset](const QLineEdit& twin) -> std::optional<Difference> {
                    const QString text = twin.text();
                    const int end = static_cast<int>(text.size());
                    const int asked = offset == -2   ? twin.cursorPosition()
                                      : offset == -1 ? end
                                                     : offset;
                    // Every text here that is not empty ends in a digit, where
                    // a word and a sentence end.
                    if (asked != end || text.isEmpty() || !text.back().isDigit())
                        return std::nullopt;
                    return Difference{
                        quoted({}) + QLatin1Char(' ') + span(end, end), std::nullopt,
                        "Qt's search for the end of the item at the end of the text waits "
                        "for a boundary after the last one and never returns, so Qt's is "
                        "not asked; the item it has found starts at the end and is empty"};
                });
            }

    add(QStringLiteral("selectionCount"), [](Iface& i, QLineEdit&) {
        return QString::number(i.textInterface()->selectionCount());
    });
    for (const int index : {-1, 0, 1}) {
        add(QStringLiteral("selection(%1)").arg(index), [index](Iface& i, QLineEdit&) {
            int start = -9;
            int end = -9;
            i.textInterface()->selection(index, &start, &end);
            return span(start, end);
        });
        if (index == 0)
            differs([](const QLineEdit& twin) -> std::optional<Difference> {
                if (twin.hasSelectedText())
                    return std::nullopt;
                return Difference{
                    span(0, 0), span(-1, -1),
                    "Qt's interface says that no selection is [0,0); Qt's line edit gives "
                    "the line edit's selection start, -1 when there is none (its AT-SPI "
                    "bridge then reports an empty selection at the caret)"};
            });
    }

    // Questions that change the box: the answer is what it holds after.
    const auto change = [&add](QString name, std::function<void(Iface&)> act) {
        add(std::move(name), [act = std::move(act)](Iface& i, QLineEdit& box) {
            act(i);
            return held(box);
        });
    };
    change(QStringLiteral("addSelection(1, 3)"),
           [](Iface& i) { i.textInterface()->addSelection(1, 3); });
    change(QStringLiteral("addSelection(0, length)"),
           [length](Iface& i) { i.textInterface()->addSelection(0, length); });
    for (const int index : {-1, 0, 1})
        change(QStringLiteral("setSelection(%1, 0, 2)").arg(index),
               [index](Iface& i) { i.textInterface()->setSelection(index, 0, 2); });
    change(QStringLiteral("setSelection(0, 3, 1)"),
           [](Iface& i) { i.textInterface()->setSelection(0, 3, 1); });
    for (const int index : {-1, 0, 1})
        change(QStringLiteral("removeSelection(%1)").arg(index),
               [index](Iface& i) { i.textInterface()->removeSelection(index); });
    change(QStringLiteral("setCursorPosition(1)"),
           [](Iface& i) { i.textInterface()->setCursorPosition(1); });
    change(QStringLiteral("setText(Value, 7.1)"),
           [](Iface& i) { i.setText(QAccessible::Value, QStringLiteral("7.1")); });
    change(QStringLiteral("setText(Name, 3.5)"),
           [](Iface& i) { i.setText(QAccessible::Name, QStringLiteral("3.5")); });
    change(QStringLiteral("setText(Description, 3.5)"),
           [](Iface& i) { i.setText(QAccessible::Description, QStringLiteral("3.5")); });
    change(QStringLiteral("insertText(1, 9)"),
           [](Iface& i) { i.editableTextInterface()->insertText(1, QStringLiteral("9")); });
    change(QStringLiteral("deleteText(0, 1)"),
           [](Iface& i) { i.editableTextInterface()->deleteText(0, 1); });
    change(QStringLiteral("replaceText(0, length, 21)"), [length](Iface& i) {
        i.editableTextInterface()->replaceText(0, length, QStringLiteral("21"));
    });
    return all;
}

} // namespace

Q_DECLARE_METATYPE(TextBoxState)

class AccessibleTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersAsQtDoes_data();
    void answersAsQtDoes();
    void attributeRunCoversTheWholeText_data();
    void attributeRunCoversTheWholeText();

private:
    static void states();
    // The window's field of that name as ours, and a twin of it beside the window.
    bool useField(const QString& field);
    // Puts ours and the twin into the state; false where either has no text interface.
    bool prepare(const TextBoxState& state);
    QAccessibleInterface* ours() const { return QAccessible::queryAccessibleInterface(m_box); }
    QAccessibleInterface* qts() const
    {
        return QAccessible::queryAccessibleInterface(m_twin.get());
    }

    std::unique_ptr<Form1> m_window;
    FlatTextBox* m_box = nullptr;
    std::unique_ptr<QLineEdit> m_twin;
};

void AccessibleTextBoxTest::init()
{
    m_window = std::make_unique<Form1>();
    QVERIFY(showActive(*m_window));
}

void AccessibleTextBoxTest::cleanup()
{
    m_twin.reset();
    m_window.reset();
    m_box = nullptr;
}

void AccessibleTextBoxTest::states()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<TextBoxState>("state");

    const auto row = [](const char* name, const Design& design, TextBoxState state) {
        QTest::newRow(name) << frequencyField(design) << state;
    };
    row("empty", dipoleDesign, {});
    row("14.2", beamDesign, {.text = QStringLiteral("14.2")});
    row("14.2, caret inside", beamDesign, {.text = QStringLiteral("14.2"), .cursor = 2});
    row("selected with the keyboard", dipoleDesign,
        {.text = QStringLiteral("55.08"), .shiftLeft = 2});
    row("selected through the interface", dipoleDesign,
        {.text = QStringLiteral("55.08"), .added = std::pair{1, 4}});
    row("disabled", verticalDesign, {.text = QStringLiteral("14.2"), .enabled = false});
    // An emoji is two UTF-16 units and one character: offsets count units.
    row("Dipole field with an emoji", dipoleDesign,
        {.text = QStringLiteral("1\U0001F4E14.2"), .cursor = 3});
    row("Dipole field with an emoji selected with the keyboard", dipoleDesign,
        {.text = QStringLiteral("1\U0001F4E14.2"), .cursor = 3, .shiftLeft = 1});
}

bool AccessibleTextBoxTest::useField(const QString& field)
{
    m_box = control<FlatTextBox>(*m_window, field);
    if (!m_box)
        return false;
    // The twin is a line edit like the field: its size, font, limit and
    // accessible name and description, but no class of ours, so Qt makes
    // its interface.
    m_twin = std::make_unique<QLineEdit>();
    m_twin->setFont(m_box->font());
    m_twin->resize(m_box->size());
    m_twin->setMaxLength(m_box->maxLength());
    m_twin->setTextMargins(m_box->textMargins());
    m_twin->setFrame(m_box->hasFrame());
    m_twin->setAccessibleName(m_box->accessibleName());
    m_twin->setAccessibleDescription(m_box->accessibleDescription());
    m_twin->show();
    return QTest::qWaitForWindowExposed(m_twin.get());
}

bool AccessibleTextBoxTest::prepare(const TextBoxState& state)
{
    for (QLineEdit* box : {static_cast<QLineEdit*>(m_box), m_twin.get()}) {
        box->setEnabled(true);
        box->deselect();
        box->setText(state.text);
        box->setCursorPosition(state.cursor < 0 ? static_cast<int>(state.text.size())
                                                : state.cursor);
        for (int i = 0; i < state.shiftLeft; ++i)
            QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        if (!iface || !iface->textInterface() || !iface->editableTextInterface())
            return false;
        if (state.added)
            iface->textInterface()->addSelection(state.added->first, state.added->second);
        box->setEnabled(state.enabled);
    }
    return true;
}

void AccessibleTextBoxTest::answersAsQtDoes_data()
{
    states();
}

void AccessibleTextBoxTest::answersAsQtDoes()
{
    QFETCH(QString, field);
    QFETCH(TextBoxState, state);

    QVERIFY(useField(field));
    QVERIFY(prepare(state));
    // Ours for the field, Qt's own for the twin.
    QVERIFY(dynamic_cast<AccessibleTextBox*>(ours()));
    QVERIFY(!dynamic_cast<AccessibleTextBox*>(qts()));
    QCOMPARE(m_box->text(), m_twin->text());

    QStringList differences;
    for (const Question& question : questions(static_cast<int>(state.text.size()))) {
        QVERIFY(prepare(state));
        const std::optional<Difference> difference =
            question.differs ? question.differs(*m_twin) : std::nullopt;
        if (!difference) {
            const QString reference = question.ask(*qts(), *m_twin);
            const QString answer = question.ask(*ours(), *m_box);
            if (answer != reference)
                differences.append(QStringLiteral("%1: ours %2, Qt's %3")
                                       .arg(question.name, answer, reference));
            continue;
        }
        // Qt's answer is checked too: where it changes, the reason may not hold.
        if (difference->qts) {
            const QString reference = question.ask(*qts(), *m_twin);
            if (reference != *difference->qts)
                differences.append(QStringLiteral("%1: Qt's %2, not %3 (%4)")
                                       .arg(question.name, reference, *difference->qts,
                                            QLatin1StringView(difference->reason)));
            QVERIFY(prepare(state));
        }
        const QString answer = question.ask(*ours(), *m_box);
        if (answer != difference->ours)
            differences.append(QStringLiteral("%1: ours %2, not %3 (%4)")
                                   .arg(question.name, answer, difference->ours,
                                        QLatin1StringView(difference->reason)));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("\n    "))));
}

void AccessibleTextBoxTest::attributeRunCoversTheWholeText_data()
{
    states();
}

void AccessibleTextBoxTest::attributeRunCoversTheWholeText()
{
    // Orca reads a field run by run. Qt's line edit, 6.4 and 6.8 alike, gives
    // a run that starts and ends at the offset asked about, and Orca then
    // leaves out the last character; ours has one run over the whole text.
    QFETCH(QString, field);
    QFETCH(TextBoxState, state);

    QVERIFY(useField(field));
    QVERIFY(prepare(state));
    QAccessibleTextInterface* reading = ours()->textInterface();
    const int length = static_cast<int>(state.text.size());
    for (const int offset : {-2, 0, 1, length - 1, length}) {
        int start = -9;
        int end = -9;
        QCOMPARE(reading->attributes(offset, &start, &end), QString());
        QCOMPARE(span(start, end), span(0, length));
    }
}

VANTRELLE_WINDOW_TEST_MAIN(AccessibleTextBoxTest)

#include "accessibletextbox_test.moc"
