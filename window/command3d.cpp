#include "command3d.h"

#include "edges.h"
#include "qtsupport.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace vantrelle {

namespace {

constexpr int bevel = 2;

// Light edges top-left and dark edges bottom-right make the face stand out;
// swapped, it is pressed in.
void drawBevel(QPainter& painter, const QRect& r, const QPalette& palette, bool sunken)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor midlight = palette.color(QPalette::Midlight);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor shadow = palette.color(QPalette::Shadow);
    const QColor outerTopLeft = sunken ? shadow : light;
    const QColor innerTopLeft = sunken ? dark : midlight;
    const QColor outerBottomRight = sunken ? light : shadow;
    const QColor innerBottomRight = sunken ? midlight : dark;

    drawEdges(painter, r, outerTopLeft, outerBottomRight);
    drawEdges(painter, r.adjusted(1, 1, -1, -1), innerTopLeft, innerBottomRight);
}

} // namespace

Command3D::Command3D(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Command3D::setPicturePath(const QString& resourcePath)
{
    m_picturePath = resourcePath;
    m_picture = QPixmap();
    update();
}

// Return and keypad Enter press the button the way Space does: down on the
// key's press, a click on its release, auto-repeat ignored. Handing Qt a
// Space in their place leaves every detail of that to Qt. Some desktops'
// themes count Enter among the press keys already; with this it presses on
// every desktop.
bool Command3D::pressLikeSpace(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QStringLiteral(" "),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    if (event->type() == QEvent::KeyPress)
        QAbstractButton::keyPressEvent(&space);
    else
        QAbstractButton::keyReleaseEvent(&space);
    event->setAccepted(space.isAccepted());
    return true;
}

void Command3D::keyPressEvent(QKeyEvent* event)
{
    if (!pressLikeSpace(event))
        QAbstractButton::keyPressEvent(event);
}

void Command3D::keyReleaseEvent(QKeyEvent* event)
{
    if (!pressLikeSpace(event))
        QAbstractButton::keyReleaseEvent(event);
}

void Command3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    const bool sunken = isDown();
    painter.fillRect(all, palette().color(QPalette::Button));
    drawBevel(painter, all, palette(), sunken);

    // Pressed, the face's content moves one pixel down and right.
    const QRect face = all.adjusted(bevel, bevel, -bevel, -bevel);
    const QRect content = sunken ? face.translated(1, 1) : face;
    painter.setClipRect(face);

    const QFontMetrics metrics = fontMetrics();
    QRect caption;
    if (m_picturePath.isEmpty()) {
        caption = content;
    } else {
        caption = QRect(content.left(), content.top() + 1, content.width(), metrics.height() + 2);
        if (m_picture.isNull())
            m_picture = readPicture(m_picturePath, "bmp");
        // Each drawing sits in the upper part of its picture: show that part,
        // centred across the face, below the caption.
        const QSize logical = m_picture.deviceIndependentSize().toSize();
        const QRect target(content.left() + (content.width() - logical.width()) / 2,
                           caption.bottom() + 1, logical.width(), logical.height());
        painter.drawPixmap(target, m_picture);
    }

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Shown from the start, not only once the keyboard has been used: the
        // focus starts on a button, and a keyboard user must see which.
        option.state |= QStyle::State_KeyboardFocusChange;
        const QRect textBox = metrics.boundingRect(caption, Qt::AlignCenter, text());
        option.rect = textBox.adjusted(-3, -1, 3, 1).intersected(face.adjusted(1, 1, -1, -1));
        option.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace vantrelle
