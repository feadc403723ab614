#include "calculate.h"

namespace vantrelle {

namespace {

constexpr ResultLabel beamResults[] = {
    {Label::Label24, " FT. "}, // reflector to driven spacing
    {Label::Label22, " FT. "}, // driven to director spacing
    {Label::Label15, " FT. "}, // reflector
    {Label::Label17, " FT. "}, // driven element
    {Label::Label19, " FT. "}, // director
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

std::optional<std::vector<double>> beamLengths(Controls& controls, double f)
{
    const std::optional<SpacingFactors> k = spacingFactors(controls.text(TextBox::Text4));
    if (!k) {
        controls.beep();
        controls.setCaption(Label::Label13, spacingMessage);
        return std::nullopt;
    }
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
    .frequencyField = TextBox::Text3,
    .statusLabel = Label::Label13,
    .rangeMessage = "Only Enter 1.8 to 450 MHZ. Click Beam Again",
    .resultLabels = beamResults,
    .lengths = beamLengths,
};

} // namespace vantrelle
