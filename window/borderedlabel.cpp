#include "borderedlabel.h"

#include "edges.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace vantrelle {

BorderedLabel::BorderedLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
}

// Qt's style draws a plain box through qDrawPlainRect, which at a fractional
// scale works out the box's size in device pixels itself, and not the same
// way in every release: Qt 6.4 rounds it, Qt 6.8 cuts off the fraction, and
// there a box an odd number of pixels wide at 1.5 ends a device pixel short
// of where its neighbour starts. The box is drawn here instead, in the text
// colour and before the caption as the style would; while QLabel then paints
// the caption, the style is told there is no frame to draw.
void BorderedLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QColor line = palette().color(foregroundRole());
        drawEdges(painter, frameRect(), line, line);
    }
    m_paintingCaption = true;
    QLabel::paintEvent(event);
    m_paintingCaption = false;
}

// At every other time the style sees the box: its widths place the caption.
void BorderedLabel::initStyleOption(QStyleOptionFrame* option) const
{
    QLabel::initStyleOption(option);
    if (m_paintingCaption)
        option->frameShape = QFrame::NoFrame;
}

} // namespace vantrelle
