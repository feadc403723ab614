// The status and result labels as the window draws them with a given caption: Form1
// built as the program builds it, on the same platform, style and fonts,
// each label given its caption through the window's own control operation
// and drawn off the screen. The real-window test compares the screen with
// these pictures: a label on the screen that equals its picture shows
// exactly that caption.
//
//   window_captions DIR WHAT=CAPTION...
//
// WHAT is a design's word, for its status label ("dipole"), or a result's
// name in the terminal's CSV, for its label ("leg"). Writes DIR/WHAT.ppm for
// each and prints "WHAT X Y W H", its place in the window's client area.
// Exit status 1 for a WHAT that is neither, 2 on bad usage.

#include "designs/calculate.h"
#include "window/form1.h"
#include "window/layout.h"
#include "window/qtsupport.h"
#include "window/style.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The status or result label that WHAT names, if it names one.
const vantrelle::ControlRow* writtenLabel(std::string_view what)
{
    for (const vantrelle::Design* design : vantrelle::designList)
        if (design->word == what)
            return &vantrelle::controlOf(*design, vantrelle::Role::StatusLabel);
    for (std::size_t i = 0; i < vantrelle::resultCount; ++i) {
        const auto result = static_cast<vantrelle::Result>(i);
        if (vantrelle::words(result).csvName == what)
            return &vantrelle::resultLabel(result);
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program starts its window: no desktop settings, its own style.
    QGuiApplication::setDesktopSettingsAware(false);
    vantrelle::chooseWindowStyle();
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: window_captions DIR WHAT=CAPTION...\n");
        return 2;
    }
    const QDir dir(arguments[1]);
    vantrelle::Form1 window;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString what = arguments[i].section(u'=', 0, 0);
        const std::string caption = arguments[i].section(u'=', 1).toStdString();
        const vantrelle::ControlRow* row = writtenLabel(what.toStdString());
        auto* widget = row ? window.findChild<QLabel*>(vantrelle::fromUtf8(row->name),
                                                       Qt::FindDirectChildrenOnly)
                           : nullptr;
        if (!widget) {
            std::fprintf(stderr, "window_captions: no status or result label for %s\n",
                         qPrintable(what));
            return 1;
        }
        if (row->role == vantrelle::Role::StatusLabel)
            window.setStatus(*row->design, caption);
        else
            window.setResult(*row->result, caption);
        widget->grab().toImage().save(dir.filePath(what + QStringLiteral(".ppm")));
        const QRect at = widget->geometry();
        std::printf("%s %d %d %d %d\n", qPrintable(what), at.x(), at.y(), at.width(), at.height());
    }
    return 0;
}
