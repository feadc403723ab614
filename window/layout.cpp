#include "layout.h"

#include "designs/calculate.h"
#include "pictures/pictures.h"

#include <algorithm>
#include <cstdlib>

namespace vantrelle {

namespace {

using R = Role;
using F = ControlFont;
using P = Picture;
using Res = Result;

constexpr std::string_view prompt = "What is the input freq? I.E. 3.5";
constexpr std::string_view selects = "Selects this antenna, clears all results";

// The fixed caption beside a result label.
constexpr std::string_view captionOf(Result result) { return words(result).caption; }

// name, role, left/x1, top/y1, width/x2, height/y2, text, font, bordered, max length, enabled,
// tab, picture; then the design it serves, the result it shows, its accessible name and
// description.
//
// A speech synthesiser reads most punctuation out ("Calculate colon
// Vertical"), so no accessible name holds any, and each still has the words
// its control shows. The Calculate buttons and the three frequency fields
// look alike: their names say which design they belong to. The status and
// result labels start empty, so their descriptions say what they will show.
constexpr ControlRow table[] = {
    // Selection panel
    {"Label25", R::Caption, 360, 0, 1935, 255, "Select An Antenna:", F::Title, false, 0, true, 35},
    {"Command3D1", R::SelectButton, 240, 360, 2175, 1575, "Vertical:", F::Window, false, 0, true, 0, P::Vertical,
     &verticalDesign, {}, "Vertical", selects},
    {"Command3D2", R::SelectButton, 240, 2040, 2175, 1695, "Dipole:", F::Window, false, 0, true, 1, P::Dipole,
     &dipoleDesign, {}, "Dipole", selects},
    {"Command3D3", R::SelectButton, 240, 3840, 2175, 1935, "Beam:", F::Window, false, 0, true, 2, P::Beam,
     &beamDesign, {}, "Beam", selects},
    {"Line8", R::Line, 120, 120, 240, 120, {}, F::None},
    {"Line5", R::Line, 2160, 120, 2520, 120, {}, F::None},
    {"Line6", R::Line, 120, 120, 120, 5880, {}, F::None},
    {"Line7", R::Line, 120, 5880, 2520, 5880, {}, F::None},
    {"Line4", R::Line, 2520, 120, 2520, 6240, {}, F::None},
    // Top line
    {"Label1", R::Caption, 2760, 120, 5775, 375, "The Antenna Frequency Must Be Between 1.8 - 450 MHZ:", F::Window, true, 0, true, 3},
    // Vertical band
    {"Label2", R::Caption, 2760, 600, 1455, 495, prompt, F::Small, true, 0, true, 4},
    {"Text1", R::FrequencyField, 4320, 600, 735, 360, {}, F::Small, true, 6, false, 5, P::None,
     &verticalDesign, {}, "Vertical frequency in MHz"},
    {"Label7", R::StatusLabel, 5280, 600, 3975, 495, {}, F::Small, true, 0, true, 15, P::None,
     &verticalDesign, {}, {}, "Vertical status"},
    {"Command3D4", R::CalculateButton, 2760, 1320, 1215, 495, "Calculate:", F::Window, false, 0, true, 6, P::None,
     &verticalDesign, {}, "Calculate Vertical", "Radiator and radial lengths"},
    {"Label3", R::Caption, 4320, 1320, 1575, 255, captionOf(Res::Radiator), F::Small, true, 0, true, 30},
    {"Label4", R::ResultLabel, 5880, 1320, 2895, 255, {}, F::Small, true, 0, true, 12, P::None,
     &verticalDesign, Res::Radiator, {}, "Vertical radiator length"},
    {"Label5", R::Caption, 4320, 1560, 1575, 255, captionOf(Res::Radial), F::Small, true, 0, true, 13},
    {"Label6", R::ResultLabel, 5880, 1560, 2895, 255, {}, F::Small, true, 0, true, 14, P::None,
     &verticalDesign, Res::Radial, {}, "Vertical radial length"},
    {"Line1", R::Line, 2640, 1920, 9480, 1920, {}, F::None},
    // Dipole band
    {"Label8", R::Caption, 2760, 2280, 1455, 495, prompt, F::Small, true, 0, true, 16},
    {"Text2", R::FrequencyField, 4320, 2280, 735, 375, {}, F::Small, true, 0, true, 7, P::None,
     &dipoleDesign, {}, "Dipole frequency in MHz"},
    {"Label9", R::StatusLabel, 5280, 2280, 3975, 495, {}, F::Small, true, 0, true, 17, P::None,
     &dipoleDesign, {}, {}, "Dipole status"},
    {"Command3D5", R::CalculateButton, 2760, 3000, 1215, 495, "Calculate:", F::Window, false, 0, true, 8, P::None,
     &dipoleDesign, {}, "Calculate Dipole", "Length of each leg"},
    {"Label10", R::Caption, 4320, 3000, 2055, 375, captionOf(Res::Leg), F::Small, true, 0, true, 18},
    {"Label11", R::ResultLabel, 6360, 3000, 2895, 375, {}, F::Small, true, 0, true, 19, P::None,
     &dipoleDesign, Res::Leg, {}, "Dipole leg length"},
    {"Line3", R::Line, 2640, 3720, 9480, 3720, {}, F::None},
    // Beam band
    {"Label12", R::Caption, 2760, 3840, 1455, 495, prompt, F::Small, true, 0, true, 21},
    {"Text3", R::FrequencyField, 4440, 3840, 735, 375, {}, F::Small, true, 6, true, 9, P::None,
     &beamDesign, {}, "Beam frequency in MHz"},
    {"Label13", R::StatusLabel, 5400, 3840, 3975, 495, {}, F::Small, true, 0, true, 22, P::None,
     &beamDesign, {}, {}, "Beam status"},
    {"Label20", R::Caption, 2760, 4320, 1695, 495, "(C)lose Or (W)ide Spacing?  C or W", F::Small, true, 0, true, 29},
    {"Text4", R::SpacingField, 4560, 4320, 375, 375, {}, F::SansSerifSmall, true, 1, true, 10, P::None,
     &beamDesign, {}, "Beam spacing letter", "C for close, W for wide"},
    {"Label23", R::Caption, 4320, 4920, 1695, 255, captionOf(Res::ReflectorToDriven), F::Small, true, 0, true, 33},
    {"Label24", R::ResultLabel, 6000, 4920, 2895, 255, {}, F::Small, true, 0, true, 34, P::None,
     &beamDesign, Res::ReflectorToDriven, {}, "Beam reflector to driven spacing"},
    {"Label21", R::Caption, 4320, 5160, 1695, 255, captionOf(Res::DrivenToDirector), F::Small, true, 0, true, 31},
    {"Label22", R::ResultLabel, 6000, 5160, 2895, 255, {}, F::Small, true, 0, true, 32, P::None,
     &beamDesign, Res::DrivenToDirector, {}, "Beam driven to director spacing"},
    {"Command3D6", R::CalculateButton, 2760, 5280, 1215, 495, "Calculate:", F::Window, false, 0, true, 11, P::None,
     &beamDesign, {}, "Calculate Beam", "Element lengths and spacings"},
    {"Label14", R::Caption, 4320, 5400, 1695, 255, captionOf(Res::Reflector), F::Small, true, 0, true, 23},
    {"Label15", R::ResultLabel, 6000, 5400, 2895, 255, {}, F::Small, true, 0, true, 24, P::None,
     &beamDesign, Res::Reflector, {}, "Beam reflector length"},
    {"Label16", R::Caption, 4320, 5640, 1695, 255, captionOf(Res::Driven), F::Small, true, 0, true, 25},
    {"Label17", R::ResultLabel, 6000, 5640, 2895, 255, {}, F::Small, true, 0, true, 26, P::None,
     &beamDesign, Res::Driven, {}, "Beam driven element length"},
    {"Label18", R::Caption, 4320, 5880, 1695, 255, captionOf(Res::Director), F::Small, true, 0, true, 27},
    {"Label19", R::ResultLabel, 6000, 5880, 2895, 255, {}, F::Small, true, 0, true, 28, P::None,
     &beamDesign, Res::Director, {}, "Beam director length"},
    {"Line2", R::Line, 2520, 6240, 9480, 6240, {}, F::None},
    // End Program
    {"Command3D7", R::EndProgram, 480, 6000, 1455, 495, "End Program", F::Window, false, 0, true, 20, P::None,
     nullptr, {}, {}, "Closes Vantrelle"},
};

static_assert(std::size(table) == 44);

// Each design has one control of each of its roles, the Beam one spacing
// field, and each result one label, so the lookups below always find one
// (tests/commands/layout_test.cpp).
constexpr const ControlRow* find(Role role, const Design* design)
{
    for (const ControlRow& row : table)
        if (row.role == role && row.design == design)
            return &row;
    return nullptr;
}

constexpr const ControlRow* findResult(Result result)
{
    for (const ControlRow& row : table)
        if (row.role == Role::ResultLabel && row.result == result)
            return &row;
    return nullptr;
}

} // namespace

std::span<const ControlRow> layoutTable() { return table; }

ControlKind ControlRow::kind() const
{
    switch (role) {
    case Role::SelectButton:
    case Role::CalculateButton:
    case Role::EndProgram:
        return ControlKind::Button;
    case Role::FrequencyField:
    case Role::SpacingField:
        return ControlKind::TextBox;
    case Role::StatusLabel:
    case Role::ResultLabel:
    case Role::Caption:
        return ControlKind::Label;
    case Role::Line:
        break;
    }
    return ControlKind::Line;
}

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
    const int a = row.a / twipsPerPixel;
    const int b = row.b / twipsPerPixel;
    const int c = row.c / twipsPerPixel;
    const int d = row.d / twipsPerPixel;
    if (row.kind() == ControlKind::Line)
        return {std::min(a, c), std::min(b, d), std::abs(c - a) + lineWidth,
                std::abs(d - b) + lineWidth};
    return {a, b, c, d};
}

const ControlRow& controlOf(const Design& design, Role role) { return *find(role, &design); }

const ControlRow& spacingField() { return *find(Role::SpacingField, &beamDesign); }

const ControlRow& resultLabel(Result result) { return *findResult(result); }

} // namespace vantrelle
