#pragma once

// The window's 44 controls as data: one row each, positions and sizes in
// twips (15 twips to a pixel at 96 dots per inch), exactly as the window is
// drawn, and which design's field, status or result each of them is. Form1
// builds itself from this table and from nothing else, and the Calculate
// commands find their controls in it. Plain C++, like the commands.

#include "designs/results.h"

#include <optional>
#include <span>
#include <string_view>

namespace vantrelle {

enum class ControlKind { Label, TextBox, Line, Button };

enum class ControlFont {
    Window,         ///< "Comic Sans MS" 9.75 pt bold: the window, Label1, every button
    Title,          ///< "Comic Sans MS" 9 pt bold: Label25
    Small,          ///< "Comic Sans MS" 8.25 pt bold: the other labels, Text1 to Text3
    SansSerifSmall, ///< "MS Sans Serif" 8.25 pt bold: Text4
    None,           ///< lines
};

enum class Picture { None, Vertical, Dipole, Beam };

struct Design;

struct ControlRow {
    std::string_view name;
    ControlKind kind;
    // Left, top, width, height; for a line its two end points x1, y1, x2, y2.
    int a, b, c, d;
    std::string_view text;  ///< caption or text at start, UTF-8
    ControlFont font;
    bool bordered = false;  ///< labels: flat one-pixel border on opaque cyan
    int maxLength = 0;      ///< text boxes: 0 is unlimited
    bool enabled = true;
    int tab = -1;           ///< tab position; lines have none
    Picture picture = Picture::None;
    /// A frequency field or status label: the design whose Calculate command
    /// reads or writes it. The Beam's spacing field, the only one, has none.
    const Design* design = nullptr;
    /// A result label: the length it shows.
    std::optional<Result> result = std::nullopt;
};

/// All 44 rows, grouped by area as the window reads top-left to bottom-right.
std::span<const ControlRow> layoutTable();

inline constexpr int twipsPerPixel = 15;

// The window's restored bounds, frame included, in twips.
inline constexpr int windowLeft = 165;
inline constexpr int windowTop = 1215;
inline constexpr int windowWidth = 9660;
inline constexpr int windowHeight = 6675;

// The line width in pixels.
inline constexpr int lineWidth = 2;

} // namespace vantrelle
