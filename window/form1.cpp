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
#include <utility>
#include <vector>

namespace vantrelle {

namespace {

const pictures::Drawing* drawing(Picture picture)
{
    switch (picture) {
    case Picture::Vertical: return &pictures::verticalPicture();
    case Picture::Dipole: return &pictures::dipolePicture();
    case Picture::Beam: return &pictures::beamPicture();
    case Picture::None: break;
    }
    return nullptr;
}

} // namespace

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
    describeControls(*this);
    m_announcer = new Announcer(this);
    setGeometry(restoredBounds());

    const auto on = [this](int button, auto command) {
        connect(m_buttons[static_cast<std::size_t>(button)], &Command3D::clicked, this, command);
    };
    on(0, [this] { select(TextBox::Text1); });
    on(1, [this] { select(TextBox::Text2); });
    on(2, [this] { select(TextBox::Text3); });
    on(3, [this] { calculateAndAnnounce(verticalDesign); });
    on(4, [this] { calculateAndAnnounce(dipoleDesign); });
    on(5, [this] { calculateAndAnnounce(beamDesign); });
    on(6, [this] { endProgram(); });

    m_buttons[0]->setFocus();
}

void Form1::buildFromLayoutTable()
{
    struct Focusable {
        int tab;
        QWidget* widget;
    };
    std::vector<Focusable> focusOrder;

    for (const ControlRow& row : layoutTable()) {
        QWidget* widget = nullptr;
        switch (row.kind) {
        case ControlKind::Label: {
            auto* label = row.bordered ? new BorderedLabel(fromUtf8(row.text), this)
                                       : new QLabel(fromUtf8(row.text), this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setIndent(1);
            if (const std::optional<Label> written = labelNamed(row.name))
                m_labels[static_cast<std::size_t>(*written)] = label;
            widget = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new FlatTextBox(this);
            box->setMaxLength(row.maxLength > 0 ? row.maxLength : std::numeric_limits<int>::max());
            box->setEnabled(row.enabled);
            m_textBoxes[static_cast<std::size_t>(*textBoxNamed(row.name))] = box;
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
            button->setDrawing(drawing(row.picture));
            // "Command3D1" to "Command3D7"
            m_buttons[static_cast<std::size_t>(row.name.back() - '1')] = button;
            focusOrder.push_back({row.tab, button});
            widget = button;
            break;
        }
        }
        widget->setObjectName(fromUtf8(row.name));
        widget->setGeometry(pixelBox(row));
        if (row.kind != ControlKind::Line)
            widget->setFont(controlFont(row.font));
    }

    std::ranges::sort(focusOrder, {}, &Focusable::tab);
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].widget, focusOrder[i].widget);
}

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
    const bool restored = (change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                          && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                                Qt::WindowFullScreen));
    delete m_frameFit;
    if (restored)
        m_frameFit = new FrameFit(this, restoredBounds());
}

std::string Form1::text(TextBox box) const
{
    return textBox(box)->text().toStdString();
}

void Form1::setText(TextBox box, std::string_view text)
{
    textBox(box)->setText(fromUtf8(text));
}

void Form1::setCaption(Label label, std::string_view caption)
{
    m_labels[static_cast<std::size_t>(label)]->setText(fromUtf8(caption));
}

void Form1::beep()
{
    m_bell.ring();
}

void Form1::showMessage(std::string_view message, std::string_view title)
{
    QMessageBox box(QMessageBox::NoIcon, fromUtf8(title), fromUtf8(message), QMessageBox::Ok,
                    this);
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
    Outcome outcome = pressCalculate(design, *this);
    if (outcome.failure == Failure::NotANumber)
        return;
    m_announcer->announce(
        [outcome = std::move(outcome)] { return fromUtf8(announcement(outcome)); });
}

void Form1::select(TextBox field)
{
    m_announcer->withdraw();
    textBox(TextBox::Text2)->setEnabled(field == TextBox::Text2);
    textBox(TextBox::Text3)->setEnabled(field == TextBox::Text3);
    textBox(TextBox::Text1)->setEnabled(field == TextBox::Text1);
    for (const TextBox box : {TextBox::Text1, TextBox::Text2, TextBox::Text3, TextBox::Text4})
        textBox(box)->clear();
    // Every status and result label of the three designs, in this order.
    for (const Label label : {Label::Label4, Label::Label9, Label::Label6, Label::Label7,
                              Label::Label11, Label::Label13, Label::Label15, Label::Label17,
                              Label::Label19, Label::Label22, Label::Label24})
        setCaption(label, {});
    textBox(field)->setFocus();
}

void Form1::endProgram()
{
    QApplication::quit();
}

} // namespace vantrelle
