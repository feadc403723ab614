/*
 * Answers assistive technology's questions about a text box by asking the box afresh each time, so
 * no copy of its text, caret or selection is held here. Offsets are positions in the text, with
 * the end of a range exclusive. Screen coordinates are turned into the box's own on the way in and
 * back on the way out. The word and sentence searches are Qt's, which read the text through this
 * class, and edits build a whole new text and hand it to the box.
 */
#include "accessibletextbox.h"

#include "flattextbox.h"

#include <QTextBoundaryFinder>

namespace vantrelle {

namespace {

// Whether a word or a sentence ends (or one starts) at the end of the text.
bool itemBoundaryAtEnd(const QString& text, QAccessible::TextBoundaryType boundary)
{
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Word;
    if (boundary == QAccessible::SentenceBoundary)
        type = QTextBoundaryFinder::Sentence;
    else if (boundary != QAccessible::WordBoundary)
        return false;
    QTextBoundaryFinder finder(type, text);
    finder.toEnd();
    // Behind "14.2" a word ends, so this is true; behind "14.2 " the word has already ended one
    // place earlier, so it is false.
    return (finder.boundaryReasons()
            & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem))
           != 0;
}

} // namespace

AccessibleTextBox::AccessibleTextBox(FlatTextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

FlatTextBox* AccessibleTextBox::box() const
{
    // The cast holds because the constructor accepts nothing but a FlatTextBox.
    return static_cast<FlatTextBox*>(widget());
}

void* AccessibleTextBox::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void pointer, so each cast must pick the matching base class first:
    // with several bases, their addresses within the object differ.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleTextBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString AccessibleTextBox::text(QAccessible::Text type) const
{
    // The value is what has been typed; the name and description set on the widget still come from
    // QAccessibleWidget.
    if (type == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(type);
}

void AccessibleTextBox::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value)
        box()->setText(text);
    else
        QAccessibleWidget::setText(type, text);
}

QString AccessibleTextBox::attributes(int, int* startOffset, int* endOffset) const
{
    // No attributes of its own, over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString AccessibleTextBox::text(int startOffset, int endOffset) const
{
    // Without this check text(3, 2) would ask mid() for a length of -1, which means everything
    // from 3 on.
    if (startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

QString AccessibleTextBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* startOffset, int* endOffset) const
{
    // The caret's -2 is resolved first, since the search needs a position in the text.
    return QAccessibleTextInterface::textBeforeOffset(at(offset), boundary, startOffset, endOffset);
}

QString AccessibleTextBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(at(offset), boundary, startOffset, endOffset);
}

QString AccessibleTextBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                        int* startOffset, int* endOffset) const
{
    const QString text = box()->text();
    const int length = static_cast<int>(text.size());
    offset = at(offset);
    // -1 stands for the end. Where a word or a sentence ends at the end of
    // the text, Qt's search for the end of the item there never returns (it
    // waits for a boundary after the last one): a screen reader asking for
    // the word at the caret behind "14.2" would stop the program. Its search
    // has found the item to start at the end, so the item is empty.
    if (offset == -1)
        offset = length;
    // With "14.2" and the caret at 4, offset and length are both 4 and a word ends there, so the
    // range is 4 to 4. Offset 3 goes on to Qt's search, and so does an empty text.
    if (offset == length && length > 0 && itemBoundaryAtEnd(text, boundary)) {
        *startOffset = *endOffset = length;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
}

int AccessibleTextBox::characterCount() const
{
    return static_cast<int>(box()->text().size());
}

QRect AccessibleTextBox::characterRect(int offset) const
{
    const QRect local = box()->characterBox(offset);
    // A character without a box gives an empty rectangle, not a screen position without a size.
    if (local.isEmpty())
        return {};
    return {box()->mapToGlobal(local.topLeft()), local.size()};
}

int AccessibleTextBox::offsetAtPoint(const QPoint& point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

int AccessibleTextBox::cursorPosition() const
{
    return box()->cursorPosition();
}

void AccessibleTextBox::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

int AccessibleTextBox::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void AccessibleTextBox::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 by now, so an unknown index or a missing selection yields an
    // empty range.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

void AccessibleTextBox::addSelection(int startOffset, int endOffset)
{
    // The box holds one selection at most, so adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextBox::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void AccessibleTextBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The box wants a length, not an end: 1 to 3 becomes start 1, length 2.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

void AccessibleTextBox::scrollToSubstring(int startIndex, int endIndex)
{
    // The line edit scrolls to show the caret.
    box()->setCursorPosition(endIndex);
    // The start comes last, so the caret rests there and the beginning of the substring is in view
    // even if the whole doesn't fit.
    box()->setCursorPosition(startIndex);
}

void AccessibleTextBox::deleteText(int startOffset, int endOffset)
{
    // Deleting 1 to 3 from "14.2" removes two characters and leaves "12".
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleTextBox::insertText(int offset, const QString& text)
{
    box()->setText(box()->text().insert(offset, text));
}

void AccessibleTextBox::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Equal offsets make this a plain insertion, and an empty replacement a deletion.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace vantrelle
