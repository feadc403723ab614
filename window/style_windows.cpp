#include "style.h"

#include <QApplication>
#include <QStyleFactory>

namespace vantrelle {

// Qt's native Windows styles (windowsvista, windows11) draw a text box as the
// system draws one, white whatever its palette says: the window's cyan boxes
// would turn white. Fusion, the style of the Linux window, keeps the colours.
void chooseWindowStyle() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

} // namespace vantrelle
