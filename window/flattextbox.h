#pragma once

#include <QLineEdit>

namespace vantrelle {

/// A single-line edit field with a flat one-pixel border instead of the
/// style's sunken frame. Its length limit never splits a character.
class FlatTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FlatTextBox(QWidget* parent = nullptr);

    /// The box of the character at the offset, in the text box's own
    /// coordinates; empty where there is no character.
    QRect characterBox(int offset) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void dropHalfCharacters(const QString& text);
};

} // namespace vantrelle
