#pragma once

// The few operations by which a Calculate command's outcome is shown on
// Form1: read and set a text box, set a label's caption, beep, show a modal
// message box. Form1 implements them with its real widgets; the tests
// implement them with a recorder. Nothing here knows of any toolkit.

#include <optional>
#include <string>
#include <string_view>

namespace vantrelle {

// The text boxes the commands read or write.
enum class TextBox { Text1, Text2, Text3, Text4 };

// The status and result labels the commands write.
enum class Label {
    Label4, Label6, Label7, Label9, Label11, Label13,
    Label15, Label17, Label19, Label22, Label24,
};

// The control's name on the window, "Text2" or "Label11".
std::string_view name(TextBox box);
std::string_view name(Label label);
/// The text box or label of that name, if the commands write it.
std::optional<TextBox> textBoxNamed(std::string_view controlName);
std::optional<Label> labelNamed(std::string_view controlName);

class Controls {
public:
    virtual ~Controls() = default;

    /// The text of a text box as UTF-8.
    virtual std::string text(TextBox box) const = 0;
    virtual void setText(TextBox box, std::string_view text) = 0;
    virtual void setCaption(Label label, std::string_view caption) = 0;
    virtual void beep() = 0;
    /// Shows a modal box with the message, the title and one OK button, no
    /// icon; returns once the user has closed it.
    virtual void showMessage(std::string_view message, std::string_view title) = 0;
};

} // namespace vantrelle
