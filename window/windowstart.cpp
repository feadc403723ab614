#include "windowstart.h"

#include "displayconnection.h"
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
    // A desktop finds the running window's entry, its name and its icon, by
    // the entry's id: on Wayland Qt gives the desktop file name as the
    // window's app id (else it would be the executable's name,
    // vantrelle-window). On X11 it knows the window by its class, which Qt
    // takes from the application's name (else from argv[0]), and the entry
    // names as its StartupWMClass: the program's name, whatever started it.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTRELLE_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(VANTRELLE_PROGRAM_NAME));
    std::unique_ptr<QApplication> app;
    {
        NoDisplayGuard guard(argc, argv);
        app = std::make_unique<QApplication>(argc, argv);
        // Qt 6.4 starts on a Wayland compositor that hung up at once, and
        // showing the window there would crash: that display cannot be
        // reached either.
        if (displayConnectionBroken())
            guard.displayLost(QGuiApplication::platformName().toStdString());
    }
    announceActiveWindowWhenAccessibilityStarts();
    Form1 window;
    window.showMaximized();
    return QApplication::exec();
}

} // namespace vantrelle
