#include "windowstart.h"

#include "accessibility.h"
#include "form1.h"
#include "nodisplayguard.h"
#include "style.h"

#include <QApplication>

#include <memory>

namespace vantrelle {

int runWindow(int& argc, char* argv[])
{
    // The window's look is its own: fixed colours, fonts and places, and no
    // native dialog. So no desktop platform theme is loaded for it. On a
    // GNOME, Xfce, MATE or Cinnamon session Qt would otherwise load its GTK
    // theme, and GTK with it, before the first window (about three times the
    // memory and start-up time), and on KDE read the colour scheme. Naming
    // "generic" in QT_QPA_PLATFORMTHEME does not stop that: Qt tries every
    // theme plugin it knows of for the desktop before it falls back to its
    // built-in themes. Not following the desktop's settings leaves Qt the
    // built-in theme of a plain session. A theme the user names in
    // QT_QPA_PLATFORMTHEME (or with -platformtheme) is still loaded.
    QGuiApplication::setDesktopSettingsAware(false);
    chooseWindowStyle();
    // The Wayland app id is the desktop entry's name where one is set, else
    // the name of the running executable, which is vantrelle-window: it
    // stays the program's name, as its X11 window class (from argv[0]) is.
    QGuiApplication::setDesktopFileName(QStringLiteral("vantrelle"));
    std::unique_ptr<QApplication> app;
    {
        const NoDisplayGuard guard(argc, argv);
        app = std::make_unique<QApplication>(argc, argv);
    }
    announceActiveWindowWhenAccessibilityStarts();
    Form1 window;
    window.showMaximized();
    return QApplication::exec();
}

} // namespace vantrelle
