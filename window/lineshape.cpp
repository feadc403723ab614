#include "lineshape.h"

#include "layout.h"

#include <QPainter>

namespace vantrelle {

LineShape::LineShape(QPoint from, QPoint to, QWidget* parent) : QWidget(parent)
{
    const QRect box = QRect(from, to).normalized().adjusted(0, 0, lineWidth - 1, lineWidth - 1);
    setGeometry(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace vantrelle
