#pragma once

// The program's only window. It is built from the layout table, its seven
// buttons are the program's commands, and it offers the Calculate buttons
// the control operations they need. The three selection commands and End
// Program are here; a Calculate button is forwarded to pressCalculate()
// (calculatecommand.h), which reads the fields, has designs/ compute the
// outcome and shows it, after which a screen reader is told the outcome.

#include "bell.h"
#include "controls.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;

namespace vantrelle {

class Announcer;
class Command3D;
struct ControlRow;
struct Design;

class Form1 : public QWidget, public Controls {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // Controls
    std::string frequencyText(const Design& design) const override;
    std::string spacingText() const override;
    void setStatus(const Design& design, std::string_view caption) override;
    void setResult(Result result, std::string_view caption) override;
    void emptyFrequencyField(const Design& design) override;
    void beep() override;
    void showMessage(std::string_view message, std::string_view title) override;

    /// The bounds the window takes when it is not maximised, frame included.
    static QRect restoredBounds();

protected:
    void changeEvent(QEvent* event) override;

private:
    /// A selection command: only the design's own frequency field is enabled,
    /// every field, status and result is emptied, and the focus goes to the
    /// design's field.
    void select(const Design& design);
    /// A Calculate command, forwarded; afterwards a screen reader is told
    /// its outcome.
    void calculateAndAnnounce(const Design& design);
    void endProgram();
    void buildFromLayoutTable();
    /// Connects a button to the command its row names.
    void connectCommand(Command3D& button, const ControlRow& row);

    /// The widget made from a row, and the same for a text box's or a label's row.
    QWidget* control(const ControlRow& row) const;
    QLineEdit* textBox(const ControlRow& row) const;
    QLabel* label(const ControlRow& row) const;

    std::vector<QWidget*> m_controls; ///< one for each row of the layout table, in its order
    QPointer<QObject> m_frameFit; ///< while a restored window is being fitted
    Announcer* m_announcer = nullptr;
    Bell m_bell;
};

} // namespace vantrelle
