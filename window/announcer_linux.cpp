#include "announcer.h"

namespace vantrelle {

// AT-SPI screen readers speak the announcer's notification object as it
// becomes showing: there is nothing more to tell.
void notifySystem(QWidget&, const QString&) {}

} // namespace vantrelle
