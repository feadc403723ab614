/*
 * Describes the window's controls in one compile-time table and answers questions about it. The
 * table is constant and the code here keeps no other state, so its functions can be called in any
 * order. Lookups by design and role, or by result, scan the rows from the top and hand out
 * references to the rows themselves, not copies. Other functions derive what a row doesn't store:
 * its kind from its role, its pixel box from its twips, and a drawing from a picture value. Static
 * assertions check the row count and the geometry of each row while compiling.
 */
#include "layout.h"

#include "designs/calculate.h"
#include "pictures/pictures.h"

#include <algorithm>
#include <cstdlib>

namespace vantrelle {

namespace {

// Shared by the captions in front of the three frequency fields. The rows keep a view of the text,
// not a copy, which is sound because a string literal lives as long as the program.
constexpr std::string_view prompt = "What is the input freq? I.E. 3.5";
constexpr std::string_view selects = "Selects this antenna, clears all results";

// The fixed caption beside a result label.
constexpr std::string_view captionOf(Result result) { return words(result).caption; }

// A speech synthesiser reads most punctuation out ("Calculate colon
// Vertical"), so no accessible name holds any, and each still has the words
// its control shows. The Calculate buttons and the three frequency fields
// look alike: their names say which design they belong to. The status and
// result labels start empty, so their descriptions say what they will show.
constexpr ControlRow table[] = {
    // Selection panel
    {.name = "Label25", .role = Role::Caption, .geometry = Box{360, 0, 1935, 255},
     .text = "Select An Antenna:", .font = ControlFont::Title, .tab = 35},
    {.name = "Command3D1", .role = Role::SelectButton, .geometry = Box{240, 360, 2175, 1575},
     .text = "Vertical:", .font = ControlFont::Window, .tab = 0, .picture = Picture::Vertical,
     .design = &verticalDesign, .accessibleName = "Vertical", .accessibleDescription = selects},
    {.name = "Command3D2", .role = Role::SelectButton, .geometry = Box{240, 2040, 2175, 1695},
     .text = "Dipole:", .font = ControlFont::Window, .tab = 1, .picture = Picture::Dipole,
     .design = &dipoleDesign, .accessibleName = "Dipole", .accessibleDescription = selects},
    {.name = "Command3D3", .role = Role::SelectButton, .geometry = Box{240, 3840, 2175, 1935},
     .text = "Beam:", .font = ControlFont::Window, .tab = 2, .picture = Picture::Beam,
     .design = &beamDesign, .accessibleName = "Beam", .accessibleDescription = selects},
    {.name = "Line8", .role = Role::Line, .geometry = LineEnds{120, 120, 240, 120}},
    {.name = "Line5", .role = Role::Line, .geometry = LineEnds{2160, 120, 2520, 120}},
    {.name = "Line6", .role = Role::Line, .geometry = LineEnds{120, 120, 120, 5880}},
    {.name = "Line7", .role = Role::Line, .geometry = LineEnds{120, 5880, 2520, 5880}},
    {.name = "Line4", .role = Role::Line, .geometry = LineEnds{2520, 120, 2520, 6240}},
    // Top line
    {.name = "Label1", .role = Role::Caption, .geometry = Box{2760, 120, 5775, 375},
     .text = "The Antenna Frequency Must Be Between 1.8 - 450 MHZ:", .font = ControlFont::Window,
     .bordered = true, .tab = 3},
    // Vertical band
    {.name = "Label2", .role = Role::Caption, .geometry = Box{2760, 600, 1455, 495}, .text = prompt,
     .font = ControlFont::Small, .bordered = true, .tab = 4},
    {.name = "Text1", .role = Role::FrequencyField, .geometry = Box{4320, 600, 735, 360},
     .font = ControlFont::Small, .bordered = true, .maxLength = 6, .enabled = false, .tab = 5,
     .design = &verticalDesign, .accessibleName = "Vertical frequency in MHz"},
    {.name = "Label7", .role = Role::StatusLabel, .geometry = Box{5280, 600, 3975, 495},
     .font = ControlFont::Small, .bordered = true, .tab = 15, .design = &verticalDesign,
     .accessibleDescription = "Vertical status"},
    {.name = "Command3D4", .role = Role::CalculateButton, .geometry = Box{2760, 1320, 1215, 495},
     .text = "Calculate:", .font = ControlFont::Window, .tab = 6, .design = &verticalDesign,
     .accessibleName = "Calculate Vertical",
     .accessibleDescription = "Radiator and radial lengths"},
    {.name = "Label3", .role = Role::Caption, .geometry = Box{4320, 1320, 1575, 255},
     .text = captionOf(Result::Radiator), .font = ControlFont::Small, .bordered = true, .tab = 30},
    {.name = "Label4", .role = Role::ResultLabel, .geometry = Box{5880, 1320, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 12, .design = &verticalDesign,
     .result = Result::Radiator, .accessibleDescription = "Vertical radiator length"},
    {.name = "Label5", .role = Role::Caption, .geometry = Box{4320, 1560, 1575, 255},
     .text = captionOf(Result::Radial), .font = ControlFont::Small, .bordered = true, .tab = 13},
    {.name = "Label6", .role = Role::ResultLabel, .geometry = Box{5880, 1560, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 14, .design = &verticalDesign,
     .result = Result::Radial, .accessibleDescription = "Vertical radial length"},
    {.name = "Line1", .role = Role::Line, .geometry = LineEnds{2640, 1920, 9480, 1920}},
    // Dipole band
    {.name = "Label8", .role = Role::Caption, .geometry = Box{2760, 2280, 1455, 495},
     .text = prompt, .font = ControlFont::Small, .bordered = true, .tab = 16},
    {.name = "Text2", .role = Role::FrequencyField, .geometry = Box{4320, 2280, 735, 375},
     .font = ControlFont::Small, .bordered = true, .tab = 7, .design = &dipoleDesign,
     .accessibleName = "Dipole frequency in MHz"},
    {.name = "Label9", .role = Role::StatusLabel, .geometry = Box{5280, 2280, 3975, 495},
     .font = ControlFont::Small, .bordered = true, .tab = 17, .design = &dipoleDesign,
     .accessibleDescription = "Dipole status"},
    {.name = "Command3D5", .role = Role::CalculateButton, .geometry = Box{2760, 3000, 1215, 495},
     .text = "Calculate:", .font = ControlFont::Window, .tab = 8, .design = &dipoleDesign,
     .accessibleName = "Calculate Dipole", .accessibleDescription = "Length of each leg"},
    {.name = "Label10", .role = Role::Caption, .geometry = Box{4320, 3000, 2055, 375},
     .text = captionOf(Result::Leg), .font = ControlFont::Small, .bordered = true, .tab = 18},
    {.name = "Label11", .role = Role::ResultLabel, .geometry = Box{6360, 3000, 2895, 375},
     .font = ControlFont::Small, .bordered = true, .tab = 19, .design = &dipoleDesign,
     .result = Result::Leg, .accessibleDescription = "Dipole leg length"},
    {.name = "Line3", .role = Role::Line, .geometry = LineEnds{2640, 3720, 9480, 3720}},
    // Beam band
    {.name = "Label12", .role = Role::Caption, .geometry = Box{2760, 3840, 1455, 495},
     .text = prompt, .font = ControlFont::Small, .bordered = true, .tab = 21},
    {.name = "Text3", .role = Role::FrequencyField, .geometry = Box{4440, 3840, 735, 375},
     .font = ControlFont::Small, .bordered = true, .maxLength = 6, .tab = 9, .design = &beamDesign,
     .accessibleName = "Beam frequency in MHz"},
    {.name = "Label13", .role = Role::StatusLabel, .geometry = Box{5400, 3840, 3975, 495},
     .font = ControlFont::Small, .bordered = true, .tab = 22, .design = &beamDesign,
     .accessibleDescription = "Beam status"},
    {.name = "Label20", .role = Role::Caption, .geometry = Box{2760, 4320, 1695, 495},
     .text = "(C)lose Or (W)ide Spacing?  C or W", .font = ControlFont::Small, .bordered = true,
     .tab = 29},
    {.name = "Text4", .role = Role::SpacingField, .geometry = Box{4560, 4320, 375, 375},
     .font = ControlFont::SansSerifSmall, .bordered = true, .maxLength = 1, .tab = 10,
     .design = &beamDesign, .accessibleName = "Beam spacing letter",
     .accessibleDescription = "C for close, W for wide"},
    {.name = "Label23", .role = Role::Caption, .geometry = Box{4320, 4920, 1695, 255},
     .text = captionOf(Result::ReflectorToDriven), .font = ControlFont::Small, .bordered = true,
     .tab = 33},
    {.name = "Label24", .role = Role::ResultLabel, .geometry = Box{6000, 4920, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 34, .design = &beamDesign,
     .result = Result::ReflectorToDriven,
     .accessibleDescription = "Beam reflector to driven spacing"},
    {.name = "Label21", .role = Role::Caption, .geometry = Box{4320, 5160, 1695, 255},
     .text = captionOf(Result::DrivenToDirector), .font = ControlFont::Small, .bordered = true,
     .tab = 31},
    {.name = "Label22", .role = Role::ResultLabel, .geometry = Box{6000, 5160, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 32, .design = &beamDesign,
     .result = Result::DrivenToDirector,
     .accessibleDescription = "Beam driven to director spacing"},
    {.name = "Command3D6", .role = Role::CalculateButton, .geometry = Box{2760, 5280, 1215, 495},
     .text = "Calculate:", .font = ControlFont::Window, .tab = 11, .design = &beamDesign,
     .accessibleName = "Calculate Beam", .accessibleDescription = "Element lengths and spacings"},
    {.name = "Label14", .role = Role::Caption, .geometry = Box{4320, 5400, 1695, 255},
     .text = captionOf(Result::Reflector), .font = ControlFont::Small, .bordered = true, .tab = 23},
    {.name = "Label15", .role = Role::ResultLabel, .geometry = Box{6000, 5400, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 24, .design = &beamDesign,
     .result = Result::Reflector, .accessibleDescription = "Beam reflector length"},
    {.name = "Label16", .role = Role::Caption, .geometry = Box{4320, 5640, 1695, 255},
     .text = captionOf(Result::Driven), .font = ControlFont::Small, .bordered = true, .tab = 25},
    {.name = "Label17", .role = Role::ResultLabel, .geometry = Box{6000, 5640, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 26, .design = &beamDesign,
     .result = Result::Driven, .accessibleDescription = "Beam driven element length"},
    {.name = "Label18", .role = Role::Caption, .geometry = Box{4320, 5880, 1695, 255},
     .text = captionOf(Result::Director), .font = ControlFont::Small, .bordered = true, .tab = 27},
    {.name = "Label19", .role = Role::ResultLabel, .geometry = Box{6000, 5880, 2895, 255},
     .font = ControlFont::Small, .bordered = true, .tab = 28, .design = &beamDesign,
     .result = Result::Director, .accessibleDescription = "Beam director length"},
    {.name = "Line2", .role = Role::Line, .geometry = LineEnds{2520, 6240, 9480, 6240}},
    // End Program
    {.name = "Command3D7", .role = Role::EndProgram, .geometry = Box{480, 6000, 1455, 495},
     .text = "End Program", .font = ControlFont::Window, .tab = 20,
     .accessibleDescription = "Closes Vantrelle"},
};

// The array takes its size from its initialisers, so a row added or dropped by accident would
// otherwise compile. A deliberate change has to update this number and the counts given in
// layout.h.
static_assert(std::size(table) == 44);
// std::all_of, not std::ranges::all_of: the WebAssembly build's libc++ 14
// has no ranges algorithms.
static_assert(std::all_of(std::begin(table), std::end(table), [](const ControlRow& row) {
    // Comparing the two truths with == checks both directions: a Line row holding a Box fails, and
    // so does a button holding LineEnds. kind() goes by the role while pixels() goes by the
    // geometry held, so this is what keeps the two in agreement about which rows are lines.
    return std::holds_alternative<LineEnds>(row.geometry) == (row.role == Role::Line);
}), "a line is given by its end points, every other control by its box");

// Each design has one control of each of its roles, the Beam one spacing
// field, and each result one label, so the lookups below always find one
// (tests/commands/layout_test.cpp).
constexpr const ControlRow* find(Role role, const Design* design)
{
    // Iterates by reference because the address of the row is returned; a copy would be gone by
    // then. Designs are compared by address, not by content, so a copy of a design matches no row.
    // For example, FrequencyField with &dipoleDesign passes over Text1, whose design is
    // &verticalDesign, and stops at Text2.
    for (const ControlRow& row : table)
        if (row.role == role && row.design == design)
            return &row;
    // Reached for a pair that no row has, such as SpacingField with &dipoleDesign.
    return nullptr;
}

// Needs no design, because a Result value appears in a single row of the table. Result::Radial,
// for instance, passes over Label4, which shows Radiator, and returns Label6.
constexpr const ControlRow* findResult(Result result)
{
    // The row's result is optional, and an empty optional equals no Result value, so rows without
    // one never match. Captions beside the result labels take just their text from a Result and
    // leave this field empty.
    for (const ControlRow& row : table)
        if (row.role == Role::ResultLabel && row.result == result)
            return &row;
    return nullptr;
}

} // namespace

// The span refers to the static array, so it and the addresses of its rows stay valid for the
// whole run and can be kept.
std::span<const ControlRow> layoutTable() { return table; }

// Worked out from the role on each call instead of being stored in the row, so a row cannot state
// a kind that contradicts its role.
ControlKind ControlRow::kind() const
{
    // Lists each role and has no default, which lets a compiler that warns about unhandled
    // enumerators point here when a role is added.
    switch (role) {
    case Role::SelectButton:
    case Role::CalculateButton:
    case Role::EndProgram:
        return ControlKind::Button;
    case Role::FrequencyField:
    case Role::SpacingField:
        return ControlKind::TextBox;
    // Fixed captions and the labels whose text changes share one kind, so code that must tell them
    // apart has to look at the role.
    case Role::StatusLabel:
    case Role::ResultLabel:
    case Role::Caption:
        return ControlKind::Label;
    // Leaves the switch for the return below it, which also gives the function a value on every
    // path.
    case Role::Line:
        break;
    }
    return ControlKind::Line;
}

// Returns a pointer, not a reference, so that Picture::None can be answered with null. That is the
// default in a row, and just the three selection buttons set another value, so a caller going
// through the whole table must expect null.
const pictures::Drawing* drawingOf(Picture picture)
{
    switch (picture) {
    case Picture::Vertical: return &pictures::verticalPicture();
    case Picture::Dipole: return &pictures::dipolePicture();
    case Picture::Beam: return &pictures::beamPicture();
    case Picture::None: break;
    }
    return nullptr;
}

PixelBox pixels(const ControlRow& row)
{
    // get_if yields null when the row holds a Box, so the geometry itself picks the branch.
    if (const auto* line = std::get_if<LineEnds>(&row.geometry)) {
        // Each end point is converted before the lengths are taken, so two lines that share a
        // corner in twips get the same corner pixel.
        const int x1 = line->x1 / twipsPerPixel, y1 = line->y1 / twipsPerPixel;
        const int x2 = line->x2 / twipsPerPixel, y2 = line->y2 / twipsPerPixel;
        // min and abs accept the end points in either order. The line width is added in both
        // directions: it gives a horizontal or vertical line its thickness and carries it over the
        // corner. Line6, from (120, 120) to (120, 5880), becomes left 8, top 8, width 2, height
        // 384 + 2 = 386. It thus covers rows 8 to 393, and Line7, with top 392 and height 2, meets
        // it with no gap.
        return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + lineWidth,
                std::abs(y2 - y1) + lineWidth};
    }
    // std::get would throw on the wrong alternative, but the variant has two and LineEnds has
    // already returned above.
    const Box& box = std::get<Box>(row.geometry);
    // Integer division drops any remainder. The table's numbers are multiples of 15, so nothing is
    // lost: Command3D1's 240, 360, 2175, 1575 gives 16, 24, 145, 105. A new row should keep to
    // such multiples, or its edges shift by part of a pixel.
    return {box.left / twipsPerPixel, box.top / twipsPerPixel, box.width / twipsPerPixel,
            box.height / twipsPerPixel};
}

// The design must be the very object the table points to, and the role one that this design has,
// since the result of find is dereferenced directly. Result labels are looked up through
// resultLabel instead: a design has several, and find would stop at the first, Label4 for the
// Vertical.
const ControlRow& controlOf(const Design& design, Role role) { return *find(role, &design); }

// find matches role and design together, so the Beam has to be named even though no other row has
// this role.
const ControlRow& spacingField() { return *find(Role::SpacingField, &beamDesign); }

// Relies on every Result having its label row; a new Result value needs one before it is asked for
// here.
const ControlRow& resultLabel(Result result) { return *findResult(result); }

} // namespace vantrelle
