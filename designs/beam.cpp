#include "calculate.h"

namespace vantrelle {

namespace {

// The spacings are written first, then the elements.
constexpr Result beamResults[] = {
    Result::ReflectorToDriven, Result::DrivenToDirector,
    Result::Reflector, Result::Driven, Result::Director,
};

std::optional<std::vector<double>> beamLengths(double f, std::string_view spacing)
{
    const BeamSpacing* factors = beamSpacing(spacing);
    if (!factors)
        return std::nullopt;
    const double reflector = 500.0 / f;
    const double director = 455.0 / f;
    const double driven = 475.0 / f;
    // The wavelength 934.8 / f is rounded to double before the factor applies;
    // the factor is never folded into the constant.
    const double reflectorDriven = (934.8 / f) * factors->reflectorToDriven;
    const double drivenDirector = (934.8 / f) * factors->drivenToDirector;
    return std::vector<double>{reflectorDriven, drivenDirector, reflector, driven, director};
}

} // namespace

// Only the four one-letter texts pass, compared exactly: no trimming, no
// folding of case beyond the two letters each.
const BeamSpacing* beamSpacing(std::string_view letter)
{
    for (const BeamSpacing& spacing : beamSpacings)
        if (letter == spacing.letter || letter == spacing.lowerLetter)
            return &spacing;
    return nullptr;
}

const Design beamDesign = {
    .name = "Beam",
    .word = "beam",
    .takesSpacing = true,
    .results = beamResults,
    .lengths = beamLengths,
};

} // namespace vantrelle
