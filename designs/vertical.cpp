#include "calculate.h"

namespace vantrelle {

namespace {

// The radial line's joiner has no blank after "FT.".
constexpr ResultLabel verticalResults[] = {{Label::Label4, " FT. "}, {Label::Label6, " FT."}};

std::optional<std::vector<double>> verticalLengths(Controls&, double f)
{
    // A quarter wave of 246 / f feet shortened to 95 %; the radials are 80 %
    // of the unrounded radiator.
    const double radiator = 246.0 * 0.95 / f;
    const double radial = radiator * 0.8;
    return std::vector<double>{radiator, radial};
}

} // namespace

const Design verticalDesign = {
    .name = "Vertical",
    .frequencyField = TextBox::Text1,
    .statusLabel = Label::Label7,
    .rangeMessage = "Only Enter 1.8 to 450 MHZ. Click Vertical Again",
    .resultLabels = verticalResults,
    .lengths = verticalLengths,
};

} // namespace vantrelle
