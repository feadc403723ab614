#include "resultnames.h"

namespace vantrelle::terminal {

ResultName resultName(Label label)
{
    // The captions are those of the window's labels to the left of each
    // result: Label3, Label5, Label10, Label14, Label16, Label18, Label23 and
    // Label21. A test holds them to the window's layout.
    switch (label) {
    case Label::Label4: return {"Radiator Length:", "radiator"};
    case Label::Label6: return {"Radial Length:", "radial"};
    case Label::Label11: return {"Length Of Each Leg Is:", "leg"};
    case Label::Label15: return {"Reflector Length:", "reflector"};
    case Label::Label17: return {"Driven Length:", "driven"};
    case Label::Label19: return {"Director Length:", "director"};
    case Label::Label24: return {"Reflector - Driven:", "reflector-to-driven"};
    case Label::Label22: return {"Driven - Director:", "driven-to-director"};
    case Label::Label7:
    case Label::Label9:
    case Label::Label13:
        break;
    }
    return {};
}

} // namespace vantrelle::terminal
