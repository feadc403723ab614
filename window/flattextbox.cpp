#include "flattextbox.h"

#include "edges.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vantrelle {

FlatTextBox::FlatTextBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    // Room for the border and a pixel of air around the text.
    setTextMargins(2, 1, 2, 1);
    // The length limit counts UTF-16 units, so a character beyond the Basic
    // Multilingual Plane (an emoji) typed or pasted at the limit would be cut
    // in half and show as a broken glyph. It does not fit: leave it out whole.
    connect(this, &QLineEdit::textChanged, this, &FlatTextBox::dropHalfCharacters);
}

void FlatTextBox::dropHalfCharacters(const QString& text)
{
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole += c;
            whole += text[++i];
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    if (whole.size() == text.size())
        return;
    const int cursor = cursorPosition();
    setText(whole);
    setCursorPosition(std::min<int>(cursor, static_cast<int>(whole.size())));
}

QRect FlatTextBox::characterBox(int offset) const
{
    const QString text = this->text();
    if (offset < 0 || offset >= text.size())
        return {};
    // Measured from the caret, which is drawn where the text has scrolled to.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset))
                  - metrics.horizontalAdvance(text.left(cursorPosition()));
    return {x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height()};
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
