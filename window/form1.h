#pragma once

// The program's only window. It is built from the layout table, its seven
// buttons are the program's commands, and it offers the Calculate commands
// the control operations they need. The three selection commands and End
// Program are here; the Calculate commands live in designs/ and are only
// forwarded to, after which a screen reader is told their outcome.

#include "bell.h"
#include "controls.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace vantrelle {

class Announcer;
class Command3D;
struct Design;

class Form1 : public QWidget, public Controls {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // Controls
    std::string text(TextBox box) const override;
    void setText(TextBox box, std::string_view text) override;
    void setCaption(Label label, std::string_view caption) override;
    void beep() override;
    void showMessage(std::string_view message, std::string_view title) override;

    /// The bounds the window takes when it is not maximised, frame included.
    static QRect restoredBounds();

protected:
    void changeEvent(QEvent* event) override;

private:
    /// A selection command: only the design's own frequency field is enabled,
    /// every field and result is emptied, and the focus goes to the field.
    void select(TextBox field);
    /// A Calculate command, forwarded; afterwards a screen reader is told
    /// its outcome.
    void calculateAndAnnounce(const Design& design);
    void endProgram();
    void buildFromLayoutTable();

    QLineEdit* textBox(TextBox box) const { return m_textBoxes[static_cast<std::size_t>(box)]; }

    std::array<QLineEdit*, 4> m_textBoxes{};
    std::array<QLabel*, 11> m_labels{};
    std::array<Command3D*, 7> m_buttons{};
    QPointer<QObject> m_frameFit; ///< while a restored window is being fitted
    Announcer* m_announcer = nullptr;
    Bell m_bell;
};

} // namespace vantrelle
