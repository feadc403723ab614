/*
 * Translates between control names and their enum values in both directions, with one array for
 * each enum.
 */
#include "controls.h"

#include <array>

namespace vantrelle {

namespace {

// A name's index is its enum value, so the entries must keep the enumerators' order: Label11 is
// the fifth enumerator, value 4, and labelNames[4].
constexpr std::array<std::string_view, 4> textBoxNames = {"Text1", "Text2", "Text3", "Text4"};
constexpr std::array<std::string_view, 11> labelNames = {
    "Label4", "Label6", "Label7", "Label9", "Label11", "Label13",
    "Label15", "Label17", "Label19", "Label22", "Label24",
};

template <typename Control, std::size_t N>
std::optional<Control> named(const std::array<std::string_view, N>& names,
                             std::string_view controlName)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == controlName)
            return static_cast<Control>(i);
    // The match is exact and case-sensitive; "Label8", being in neither array, ends here.
    return std::nullopt;
}

} // namespace

std::string_view name(TextBox box) { return textBoxNames[static_cast<std::size_t>(box)]; }

std::string_view name(Label label) { return labelNames[static_cast<std::size_t>(label)]; }

std::optional<TextBox> textBoxNamed(std::string_view controlName)
{
    return named<TextBox>(textBoxNames, controlName);
}

std::optional<Label> labelNamed(std::string_view controlName)
{
    return named<Label>(labelNames, controlName);
}

} // namespace vantrelle
