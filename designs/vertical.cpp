#include "calculate.h"

namespace vantrelle {

namespace {

constexpr Result verticalResults[] = {Result::Radiator, Result::Radial};

std::optional<std::vector<double>> verticalLengths(double f, std::string_view)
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
    .word = "vertical",
    .results = verticalResults,
    .lengths = verticalLengths,
};

} // namespace vantrelle
