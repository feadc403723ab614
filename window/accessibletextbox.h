#pragma once

#include <QAccessibleWidget>

namespace vantrelle {

class FlatTextBox;

/// What assistive technology reads of a text box: its text, caret, selection
/// and character boxes, and editing, as Qt gives them for a line edit, with
/// two differences. Qt's line edit (6.4 and 6.8 alike) reports every
/// text-attribute run as empty (it starts and ends at the offset asked
/// about), and Orca, which reads a field run by run, then leaves out the last
/// character: "14.2" is heard as "fourteen", "W" not at all. A text box has
/// one style throughout, so its one run covers the whole text. And Qt's never
/// answers when asked for the word or the sentence at the end of a text that
/// ends one; this answers with the empty item there.
class AccessibleTextBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleTextBox(FlatTextBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    // QAccessibleTextInterface
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    FlatTextBox* box() const;
    /// The offset asked about; -2 stands for the caret.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace vantrelle
