/*
 * Builds one widget for each row of the layout table and keeps them in row order, so that a row's
 * place in the table leads back to its widget. A click then runs either the selection command,
 * which resets the fields, or the Calculate command. The latter hands the window itself to
 * pressCalculate() as its Controls, so reading the fields and writing the outcome come back
 * through the overrides here. Both commands withdraw the last announcement before they do anything
 * else.
 */
#include "form1.h"

#include "accessibility.h"
#include "announcer.h"
#include "borderedlabel.h"
#include "calculatecommand.h"
#include "command3d.h"
#include "flattextbox.h"
#include "framefit.h"
#include "fonts.h"
#include "layout.h"
#include "lineshape.h"
#include "palette.h"
#include "pictures/pictures.h"
#include "pixelbox.h"
#include "qtsupport.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QWindowStateChangeEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include <algorithm>
#include <limits>
#include <vector>

namespace vantrelle {

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    useAccessibleRoles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vantrelle"));
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(
            toImage(pictures::render(pictures::icon(size)), QImage::Format_ARGB32)));
    setWindowIcon(icon);

    setPalette(windowPalette());
    setAutoFillBackground(true);
    // The window's font is the application's too: a new text box lays out
    // its empty text in the application's font before its own applies, and
    // any other font would be loaded for nothing that shows.
    QApplication::setFont(controlFont(ControlFont::Window));
    setFont(controlFont(ControlFont::Window));

    buildFromLayoutTable();
    // Owned by the window as its parent. The commands use the pointer unchecked, which holds
    // because they run only from clicks, after the constructor has finished.
    m_announcer = new Announcer(this);
    // setGeometry() places the client area and leaves the frame out; the fit started in
    // changeEvent() is what takes the frame into account.
    setGeometry(restoredBounds());
}

void Form1::buildFromLayoutTable()
{
    struct Focusable {
        int tab;
        QWidget* widget;
    };
    // Table order need not be tab order, so the positions are gathered here and sorted once all
    // the widgets exist.
    std::vector<Focusable> focusOrder;

    for (const ControlRow& row : layoutTable()) {
        QWidget* widget = nullptr;
        switch (row.kind()) {
        case ControlKind::Label: {
            auto* label = row.bordered ? new BorderedLabel(fromUtf8(row.text), this)
                                       : new QLabel(fromUtf8(row.text), this);
            // Left to detect the format, QLabel could take a caption that looks like markup for
            // rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setIndent(1);
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new FlatTextBox(this);
            // Zero or less in the table means no limit. Passed on as it is, 0 would let nothing be
            // typed, and without the call QLineEdit's own limit of 32767 would stay.
            box->setMaxLength(row.maxLength > 0 ? row.maxLength : std::numeric_limits<int>::max());
            box->setEnabled(row.enabled);
            focusOrder.push_back({row.tab, box});
            widget = box;
            break;
        }
        case ControlKind::Line:
            widget = new LineShape(this);
            break;
        case ControlKind::Button: {
            auto* button = new Command3D(this);
            button->setText(fromUtf8(row.text));
            button->setDrawing(drawingOf(row.picture));
            connectCommand(*button, row);
            focusOrder.push_back({row.tab, button});
            widget = button;
            break;
        }
        }
        widget->setObjectName(fromUtf8(row.name));
        widget->setGeometry(pixelBox(row));
        if (row.kind() != ControlKind::Line)
            widget->setFont(controlFont(row.font));
        describe(*widget, row);
        // Exactly one entry for each row, lines included: control() relies on the two orders
        // matching.
        m_controls.push_back(widget);
    }

    // Every row has a tab position of its own (tests/commands/layout_test.cpp).
    std::ranges::sort(focusOrder, {}, &Focusable::tab);
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].widget, focusOrder[i].widget);
    // The focus starts where the tab order does, on the first selection button.
    focusOrder.front().widget->setFocus();
}

// The lambdas copy the design pointer, not the row, so the design has to live as long as the
// window. A button with any other role is left unconnected.
void Form1::connectCommand(Command3D& button, const ControlRow& row)
{
    const Design* design = row.design;
    if (row.role == Role::SelectButton)
        connect(&button, &Command3D::clicked, this, [this, design] { select(*design); });
    else if (row.role == Role::CalculateButton)
        connect(&button, &Command3D::clicked, this,
                [this, design] { calculateAndAnnounce(*design); });
    else if (row.role == Role::EndProgram)
        connect(&button, &Command3D::clicked, this, &Form1::endProgram);
}

// The row must be an element of the layout table itself, since its index comes from its address:
// the third row gives 2 and so m_controls[2]. A copy of a row would give a meaningless index.
QWidget* Form1::control(const ControlRow& row) const
{
    return m_controls[static_cast<std::size_t>(&row - layoutTable().data())];
}

// The cast is unchecked, so the row must be of the TextBox kind.
QLineEdit* Form1::textBox(const ControlRow& row) const
{
    return static_cast<QLineEdit*>(control(row));
}

QLabel* Form1::label(const ControlRow& row) const
{
    return static_cast<QLabel*>(control(row));
}

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so 3000 twips come to 200 pixels.
QRect Form1::restoredBounds()
{
    return {windowLeft / twipsPerPixel, windowTop / twipsPerPixel, windowWidth / twipsPerPixel,
            windowHeight / twipsPerPixel};
}

void Form1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Going from maximised to normal counts as restored; from maximised to minimised does not, nor
    // does coming back from minimised to normal when the window was not maximised before.
    const bool restored = (change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                          && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                                Qt::WindowFullScreen));
    // At most one fit runs at a time. A fit that has already deleted itself has left the QPointer
    // null, and deleting null does nothing.
    delete m_frameFit;
    if (restored)
        m_frameFit = new FrameFit(this, restoredBounds());
}

std::string Form1::frequencyText(const Design& design) const
{
    return textBox(controlOf(design, Role::FrequencyField))->text().toStdString();
}

std::string Form1::spacingText() const
{
    return textBox(spacingField())->text().toStdString();
}

void Form1::setStatus(const Design& design, std::string_view caption)
{
    label(controlOf(design, Role::StatusLabel))->setText(fromUtf8(caption));
}

void Form1::setResult(Result result, std::string_view caption)
{
    label(resultLabel(result))->setText(fromUtf8(caption));
}

void Form1::emptyFrequencyField(const Design& design)
{
    textBox(controlOf(design, Role::FrequencyField))->setText(QString());
}

void Form1::beep()
{
    m_bell.ring();
}

void Form1::showMessage(std::string_view message, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(title), fromUtf8(message), QMessageBox::Ok,
                    this);
    // Input to the window is blocked while exec() runs its own event loop, so no second command
    // can start before the first has returned.
    box.setWindowModality(Qt::ApplicationModal);
    // A window of its own in the desktop's font, not the window's: every
    // property the desktop's, none taken over from the application's font.
    QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    desktopFont.setResolveMask(QFont::AllPropertiesResolved);
    box.setFont(desktopFont);
    box.exec();
}

void Form1::calculateAndAnnounce(const Design& design)
{
    // The last announcement goes at once: an entry error says nothing more
    // than its box does, and an old result must not be found beside it.
    m_announcer->withdraw();
    // showMessage() blocks, so a box opened through it is closed before the outcome arrives here.
    // Failures other than NotANumber are still announced.
    const Outcome outcome = pressCalculate(design, *this);
    if (outcome.failure == Failure::NotANumber)
        return;
    m_announcer->announce(fromUtf8(announcement(outcome)));
}

void Form1::select(const Design& design)
{
    m_announcer->withdraw();
    const std::span<const ControlRow> rows = layoutTable();
    // Designs are compared by address, which works because the click passes on the very pointer
    // the row holds.
    for (const ControlRow& row : rows)
        if (row.role == Role::FrequencyField)
            textBox(row)->setEnabled(row.design == &design);
    // The spacing field is emptied too, but whether it is enabled stays as it was.
    for (const ControlRow& row : rows)
        if (row.role == Role::FrequencyField || row.role == Role::SpacingField)
            textBox(row)->clear();
    for (const ControlRow& row : rows)
        if (row.role == Role::StatusLabel || row.role == Role::ResultLabel)
            label(row)->setText(QString());
    // Must follow the loop that enables the field, as a disabled widget does not accept the focus.
    textBox(controlOf(design, Role::FrequencyField))->setFocus();
}

void Form1::endProgram()
{
    QApplication::quit();
}

} // namespace vantrelle
