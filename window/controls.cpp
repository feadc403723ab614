#include "controls.h"

#include <array>

namespace vantrelle {

std::string_view name(TextBox box)
{
    static constexpr std::array<std::string_view, 4> names = {"Text1", "Text2", "Text3", "Text4"};
    return names[static_cast<std::size_t>(box)];
}

std::string_view name(Label label)
{
    static constexpr std::array<std::string_view, 11> names = {
        "Label4", "Label6", "Label7", "Label9", "Label11", "Label13",
        "Label15", "Label17", "Label19", "Label22", "Label24",
    };
    return names[static_cast<std::size_t>(label)];
}

} // namespace vantrelle
