#include "style.h"

namespace vantrelle {

// Without the desktop's settings, Qt draws in Fusion on Linux already.
void chooseWindowStyle() {}

} // namespace vantrelle
