#include "flattextbox.h"

#include "edges.h"

#include <QPainter>

namespace vantrelle {

FlatTextBox::FlatTextBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    // Room for the border and a pixel of air around the text.
    setTextMargins(2, 1, 2, 1);
}

void FlatTextBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    // The border stays black when the box is disabled; only the text greys.
    const QColor border = palette().color(QPalette::Active, QPalette::WindowText);
    drawEdges(painter, rect(), border, border);
}

} // namespace vantrelle
