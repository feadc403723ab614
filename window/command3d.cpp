#include "command3d.h"

#include "edges.h"
#include "pictures/pictures.h"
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

void Command3D::setDrawing(const pictures::Drawing* drawing)
{
    m_drawing = drawing;
    m_painted = {};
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

    // Pressed, the face's content moves one pixel down and right.
    const QRect face = all.adjusted(bevel, bevel, -bevel, -bevel);
    const int pressedIn = sunken ? 1 : 0;
    const QRect content = face.translated(pressedIn, pressedIn);

    const QFontMetrics metrics = fontMetrics();
    const QRect caption =
        m_drawing ? QRect(content.left(), content.top() + 1, content.width(), metrics.height() + 2)
                  : content;
    painter.setClipRect(face);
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
    painter.setClipping(false);

    // After the caption, whose smoothed edge may reach into the picture's
    // first device pixel row at some scales; the bevel last, over the
    // picture's edge, where the two may share a device pixel.
    if (m_drawing)
        paintPicture(painter, face, face.top() + 1 + caption.height(), pressedIn);
    drawBevel(painter, all, palette(), sunken);
}

// The picture below the caption, placed as pictures::placeBelowCaption says.
//
// It is painted in device pixels, from the drawing's geometry, at the
// screen's own scale: strokes keep their thickness all along, and nothing
// but the drawing's colours appears. At one device pixel per pixel the
// pixels are the drawing's own.
void Command3D::paintPicture(QPainter& painter, const QRect& face, int belowCaption,
                             int pressedIn)
{
    const pictures::Placement placed = pictures::placeBelowCaption(
        *m_drawing, {face.left(), face.top(), face.width(), face.height()}, belowCaption,
        pressedIn);
    const QPoint corner(placed.cornerX, placed.cornerY);
    const QRect shown(placed.shown.left, placed.shown.top, placed.shown.width,
                      placed.shown.height);
    if (shown.isEmpty())
        return;
    // On the same device pixel edges as the borders.
    const DevicePixels device(painter);
    const qreal scale = device.scaleX();
    const QPoint topLeft(device.x(shown.left()), device.y(shown.top()));
    const QSize size(device.x(shown.left() + shown.width()) - topLeft.x(),
                     device.y(shown.top() + shown.height()) - topLeft.y());
    const QPointF origin(device.exactX(corner.x()) - topLeft.x(),
                         device.exactY(corner.y()) - topLeft.y());

    if (m_painted.image.isNull() || m_painted.scale != scale || m_painted.origin != origin ||
        m_painted.size != size) {
        m_painted = {toImage(pictures::render(*m_drawing, scale, origin.x(), origin.y(),
                                              size.width(), size.height()),
                             QImage::Format_RGB32),
                     scale, origin, size};
    }

    DevicePixels::paintIn(painter, [&] { painter.drawImage(topLeft, m_painted.image); });
}

} // namespace vantrelle
