#pragma once

// The window's 44 controls as data: one row each, positions and sizes in
// twips (15 twips to a pixel at 96 dots per inch), exactly as the window is
// drawn, and what each of them is for: its role, the design it belongs to,
// the result it shows, and what assistive technology learns of it. Form1
// builds itself from this table and from nothing else, and the Calculate
// commands find their controls in it by meaning. Plain C++, like the commands.

#include "designs/results.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace vantrelle {

enum class ControlKind { Label, TextBox, Line, Button };

/// What a control is for. The role decides its kind.
enum class Role {
    SelectButton,    ///< selects its design: only its frequency field enabled, all emptied
    CalculateButton, ///< its design's Calculate command
    EndProgram,      ///< closes the window
    FrequencyField,  ///< its design's frequency, typed
    SpacingField,    ///< the Beam's spacing letter, typed
    StatusLabel,     ///< its design's heading after a Calculate, or what went wrong
    ResultLabel,     ///< one length, in feet and inches
    Caption,         ///< fixed text: a heading, a prompt, the name of the result beside it
    Line,            ///< a line that divides the window
};

enum class ControlFont {
    Window,         ///< "Comic Sans MS" 9.75 pt bold: the window, the top line, every button
    Title,          ///< "Comic Sans MS" 9 pt bold: the selection panel's heading
    Small,          ///< "Comic Sans MS" 8.25 pt bold: the other labels, the frequency fields
    SansSerifSmall, ///< "MS Sans Serif" 8.25 pt bold: the spacing field
    None,           ///< lines
};

enum class Picture { None, Vertical, Dipole, Beam };

namespace pictures {
struct Drawing;
}
/// The drawing of a selection button's picture; none for Picture::None.
const pictures::Drawing* drawingOf(Picture picture);

struct Design;

/// Where a control lies, in twips: its top-left corner and its size.
struct Box {
    int left, top, width, height;
};

/// Where a line runs, in twips: its two end points.
struct LineEnds {
    int x1, y1, x2, y2;
};

struct ControlRow {
    std::string_view name;  ///< the widget's objectName
    Role role;
    /// A line's end points, every other control's box.
    std::variant<Box, LineEnds> geometry;
    std::string_view text = {}; ///< caption or text at start, UTF-8
    ControlFont font = ControlFont::None;
    bool bordered = false;  ///< labels: flat one-pixel border on opaque cyan
    int maxLength = 0;      ///< text boxes: 0 is unlimited
    bool enabled = true;
    int tab = -1;           ///< tab position; lines have none
    Picture picture = Picture::None;
    /// The design whose command the control serves: its buttons, its fields,
    /// its status and result labels. Captions and lines have none.
    const Design* design = nullptr;
    /// A result label: the length it shows.
    std::optional<Result> result = std::nullopt;
    /// The name a screen reader gives the control; empty: its caption. Only
    /// buttons and text boxes have one, since a label's caption is its name.
    std::string_view accessibleName = {};
    /// A few words on what the control does or will show; empty: none. A
    /// frequency field is described by the frequencies it takes.
    std::string_view accessibleDescription = {};

    ControlKind kind() const;
};

/// All 44 rows, grouped by area as the window reads top-left to bottom-right.
std::span<const ControlRow> layoutTable();

/// The design's control of that role: its selection or Calculate button,
/// its frequency field or its status label.
const ControlRow& controlOf(const Design& design, Role role);
/// The one spacing field, the Beam's.
const ControlRow& spacingField();
/// The label that shows a result.
const ControlRow& resultLabel(Result result);

inline constexpr int twipsPerPixel = 15;

/// A control's box in pixels of 15 twips.
struct PixelBox {
    int left, top, width, height;
};
/// The control's box in pixels. A line's box runs from its first end point to
/// its line width past the second, so lines meeting at a corner close it.
PixelBox pixels(const ControlRow& row);

// The window's restored bounds, frame included, in twips.
inline constexpr int windowLeft = 165;
inline constexpr int windowTop = 1215;
inline constexpr int windowWidth = 9660;
inline constexpr int windowHeight = 6675;

// The line width in pixels.
inline constexpr int lineWidth = 2;

} // namespace vantrelle
