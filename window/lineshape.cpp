/*
 * Paints a line as a filled widget that takes neither mouse events nor focus.
 */
#include "lineshape.h"

#include <QPainter>

namespace vantrelle {

LineShape::LineShape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent fills the whole box, so Qt can skip the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace vantrelle
