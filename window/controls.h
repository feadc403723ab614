#pragma once

// The few operations by which a Calculate command's outcome is shown on
// Form1, each named by what it means: read the design's frequency text and
// the spacing text, show the design's status and a result's caption, empty
// the design's frequency field, beep, show a modal message box. Form1
// implements them with the controls its layout table gives each meaning; the
// tests implement them with a recorder. Nothing here knows of any toolkit.

#include "designs/results.h"

#include <string>
#include <string_view>

namespace vantrelle {

struct Design;

class Controls {
public:
    virtual ~Controls() = default;

    /// The text of the design's frequency field, as UTF-8.
    virtual std::string frequencyText(const Design& design) const = 0;
    /// The text of the spacing field, as UTF-8.
    virtual std::string spacingText() const = 0;
    /// Writes the caption of the design's status label.
    virtual void setStatus(const Design& design, std::string_view caption) = 0;
    /// Writes the caption of the label that shows the result.
    virtual void setResult(Result result, std::string_view caption) = 0;
    /// Empties the design's frequency field.
    virtual void emptyFrequencyField(const Design& design) = 0;
    virtual void beep() = 0;
    /// Shows a modal box with the message, the title and one OK button, no
    /// icon; returns once the user has closed it.
    virtual void showMessage(std::string_view message, std::string_view title) = 0;
};

} // namespace vantrelle
