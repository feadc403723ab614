#include "calculate.h"

namespace vantrelle {

namespace {

constexpr Result dipoleResults[] = {Result::Leg};

std::optional<std::vector<double>> dipoleLengths(double f, std::string_view)
{
    // Each leg is half of 471.2 / f: a half wave of 496 / f feet shortened to 95 %.
    const double leg = ((496.0 * 0.95) / f) / 2.0;
    return std::vector<double>{leg};
}

} // namespace

const Design dipoleDesign = {
    .name = "Dipole",
    .word = "dipole",
    .results = dipoleResults,
    .lengths = dipoleLengths,
};

} // namespace vantrelle
