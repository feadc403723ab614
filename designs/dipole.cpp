#include "calculate.h"

namespace vantrelle {

namespace {

constexpr ResultLabel dipoleResults[] = {{Label::Label11, " FT. "}};

std::optional<std::vector<double>> dipoleLengths(Controls&, double f)
{
    // Each leg is half of 471.2 / f: a half wave of 496 / f feet shortened to 95 %.
    const double leg = ((496.0 * 0.95) / f) / 2.0;
    return std::vector<double>{leg};
}

} // namespace

const Design dipoleDesign = {
    .name = "Dipole",
    .frequencyField = TextBox::Text2,
    .statusLabel = Label::Label9,
    .rangeMessage = "Only Enter 1.8 to 450 MHZ. Click Dipole Again",
    .resultLabels = dipoleResults,
    .lengths = dipoleLengths,
};

} // namespace vantrelle
