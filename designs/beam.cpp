#include "calculate.h"

namespace vantrelle {

namespace {

// The spacings are written first, then the elements.
constexpr Result beamResults[] = {
    Result::ReflectorToDriven, Result::DrivenToDirector,
    Result::Reflector, Result::Driven, Result::Director,
};

struct SpacingFactors {
    double reflectorDriven;
    double drivenDirector;
};

// Only the four one-letter texts pass, compared exactly: no trimming, no
// folding of case beyond the two letters each.
std::optional<SpacingFactors> spacingFactors(std::string_view letter)
{
    if (letter == "C" || letter == "c")
        return SpacingFactors{0.16, 0.16}; // close
    if (letter == "W" || letter == "w")
        return SpacingFactors{0.23, 0.19}; // wide
    return std::nullopt;
}

std::optional<std::vector<double>> beamLengths(double f, std::string_view spacing)
{
    const std::optional<SpacingFactors> k = spacingFactors(spacing);
    if (!k)
        return std::nullopt;
    const double reflector = 500.0 / f;
    const double director = 455.0 / f;
    const double driven = 475.0 / f;
    // The wavelength 934.8 / f is rounded to double before the factor applies;
    // the factor is never folded into the constant.
    const double reflectorDriven = (934.8 / f) * k->reflectorDriven;
    const double drivenDirector = (934.8 / f) * k->drivenDirector;
    return std::vector<double>{reflectorDriven, drivenDirector, reflector, driven, director};
}

} // namespace

const Design beamDesign = {
    .name = "Beam",
    .word = "beam",
    .takesSpacing = true,
    .results = beamResults,
    .lengths = beamLengths,
};

} // namespace vantrelle
