#include "layout.h"

#include "designs/calculate.h"

namespace vantrelle {

namespace {

using K = ControlKind;
using F = ControlFont;
using P = Picture;
using R = Result;

constexpr std::string_view prompt = "What is the input freq? I.E. 3.5";

// The fixed caption beside a result label.
constexpr std::string_view captionOf(Result result) { return words(result).caption; }

// name, kind, left/x1, top/y1, width/x2, height/y2, text, font, bordered, max length, enabled,
// tab, picture, design of a frequency field or status label, result of a result label
constexpr ControlRow table[] = {
    // Selection panel
    {"Label25", K::Label, 360, 0, 1935, 255, "Select An Antenna:", F::Title, false, 0, true, 35},
    {"Command3D1", K::Button, 240, 360, 2175, 1575, "Vertical:", F::Window, false, 0, true, 0, P::Vertical},
    {"Command3D2", K::Button, 240, 2040, 2175, 1695, "Dipole:", F::Window, false, 0, true, 1, P::Dipole},
    {"Command3D3", K::Button, 240, 3840, 2175, 1935, "Beam:", F::Window, false, 0, true, 2, P::Beam},
    {"Line8", K::Line, 120, 120, 240, 120, {}, F::None},
    {"Line5", K::Line, 2160, 120, 2520, 120, {}, F::None},
    {"Line6", K::Line, 120, 120, 120, 5880, {}, F::None},
    {"Line7", K::Line, 120, 5880, 2520, 5880, {}, F::None},
    {"Line4", K::Line, 2520, 120, 2520, 6240, {}, F::None},
    // Top line
    {"Label1", K::Label, 2760, 120, 5775, 375, "The Antenna Frequency Must Be Between 1.8 - 450 MHZ:", F::Window, true, 0, true, 3},
    // Vertical band
    {"Label2", K::Label, 2760, 600, 1455, 495, prompt, F::Small, true, 0, true, 4},
    {"Text1", K::TextBox, 4320, 600, 735, 360, {}, F::Small, true, 6, false, 5, P::None, &verticalDesign},
    {"Label7", K::Label, 5280, 600, 3975, 495, {}, F::Small, true, 0, true, 15, P::None, &verticalDesign},
    {"Command3D4", K::Button, 2760, 1320, 1215, 495, "Calculate:", F::Window, false, 0, true, 6},
    {"Label3", K::Label, 4320, 1320, 1575, 255, captionOf(R::Radiator), F::Small, true, 0, true, 30},
    {"Label4", K::Label, 5880, 1320, 2895, 255, {}, F::Small, true, 0, true, 12, P::None, nullptr, R::Radiator},
    {"Label5", K::Label, 4320, 1560, 1575, 255, captionOf(R::Radial), F::Small, true, 0, true, 13},
    {"Label6", K::Label, 5880, 1560, 2895, 255, {}, F::Small, true, 0, true, 14, P::None, nullptr, R::Radial},
    {"Line1", K::Line, 2640, 1920, 9480, 1920, {}, F::None},
    // Dipole band
    {"Label8", K::Label, 2760, 2280, 1455, 495, prompt, F::Small, true, 0, true, 16},
    {"Text2", K::TextBox, 4320, 2280, 735, 375, {}, F::Small, true, 0, true, 7, P::None, &dipoleDesign},
    {"Label9", K::Label, 5280, 2280, 3975, 495, {}, F::Small, true, 0, true, 17, P::None, &dipoleDesign},
    {"Command3D5", K::Button, 2760, 3000, 1215, 495, "Calculate:", F::Window, false, 0, true, 8},
    {"Label10", K::Label, 4320, 3000, 2055, 375, captionOf(R::Leg), F::Small, true, 0, true, 18},
    {"Label11", K::Label, 6360, 3000, 2895, 375, {}, F::Small, true, 0, true, 19, P::None, nullptr, R::Leg},
    {"Line3", K::Line, 2640, 3720, 9480, 3720, {}, F::None},
    // Beam band
    {"Label12", K::Label, 2760, 3840, 1455, 495, prompt, F::Small, true, 0, true, 21},
    {"Text3", K::TextBox, 4440, 3840, 735, 375, {}, F::Small, true, 6, true, 9, P::None, &beamDesign},
    {"Label13", K::Label, 5400, 3840, 3975, 495, {}, F::Small, true, 0, true, 22, P::None, &beamDesign},
    {"Label20", K::Label, 2760, 4320, 1695, 495, "(C)lose Or (W)ide Spacing?  C or W", F::Small, true, 0, true, 29},
    {"Text4", K::TextBox, 4560, 4320, 375, 375, {}, F::SansSerifSmall, true, 1, true, 10},
    {"Label23", K::Label, 4320, 4920, 1695, 255, captionOf(R::ReflectorToDriven), F::Small, true, 0, true, 33},
    {"Label24", K::Label, 6000, 4920, 2895, 255, {}, F::Small, true, 0, true, 34, P::None, nullptr, R::ReflectorToDriven},
    {"Label21", K::Label, 4320, 5160, 1695, 255, captionOf(R::DrivenToDirector), F::Small, true, 0, true, 31},
    {"Label22", K::Label, 6000, 5160, 2895, 255, {}, F::Small, true, 0, true, 32, P::None, nullptr, R::DrivenToDirector},
    {"Command3D6", K::Button, 2760, 5280, 1215, 495, "Calculate:", F::Window, false, 0, true, 11},
    {"Label14", K::Label, 4320, 5400, 1695, 255, captionOf(R::Reflector), F::Small, true, 0, true, 23},
    {"Label15", K::Label, 6000, 5400, 2895, 255, {}, F::Small, true, 0, true, 24, P::None, nullptr, R::Reflector},
    {"Label16", K::Label, 4320, 5640, 1695, 255, captionOf(R::Driven), F::Small, true, 0, true, 25},
    {"Label17", K::Label, 6000, 5640, 2895, 255, {}, F::Small, true, 0, true, 26, P::None, nullptr, R::Driven},
    {"Label18", K::Label, 4320, 5880, 1695, 255, captionOf(R::Director), F::Small, true, 0, true, 27},
    {"Label19", K::Label, 6000, 5880, 2895, 255, {}, F::Small, true, 0, true, 28, P::None, nullptr, R::Director},
    {"Line2", K::Line, 2520, 6240, 9480, 6240, {}, F::None},
    // End Program
    {"Command3D7", K::Button, 480, 6000, 1455, 495, "End Program", F::Window, false, 0, true, 20},
};

static_assert(std::size(table) == 44);

} // namespace

std::span<const ControlRow> layoutTable() { return table; }

} // namespace vantrelle
