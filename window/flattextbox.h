#pragma once

#include <QLineEdit>

namespace vantrelle {

/// A single-line edit field with a flat one-pixel border instead of the
/// style's sunken frame. Its length limit never splits a character.
class FlatTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FlatTextBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void dropHalfCharacters(const QString& text);
};

} // namespace vantrelle
