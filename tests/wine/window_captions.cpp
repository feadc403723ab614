// The result labels as the window draws them with a given caption: Form1
// built as the program builds it, on the same platform, style and fonts,
// each label given its caption through the window's own control operation
// and drawn off the screen. The real-window test compares the screen with
// these pictures: a label on the screen that equals its picture shows
// exactly that caption.
//
//   window_captions DIR NAME=CAPTION...
//
// Writes DIR/NAME.ppm for each label and prints "NAME X Y W H", its place
// in the window's client area. Exit status 1 for a name that is not a
// label the commands write, 2 on bad usage.

#include "window/form1.h"
#include "window/layout.h"
#include "window/style.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The status or result label of that name in the layout table, if it is one.
const vantrelle::ControlRow* writtenLabel(std::string_view name)
{
    for (const vantrelle::ControlRow& row : vantrelle::layoutTable())
        if (row.name == name &&
            (row.role == vantrelle::Role::StatusLabel || row.role == vantrelle::Role::ResultLabel))
            return &row;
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
        std::fprintf(stderr, "usage: window_captions DIR NAME=CAPTION...\n");
        return 2;
    }
    const QDir dir(arguments[1]);
    vantrelle::Form1 window;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString name = arguments[i].section(u'=', 0, 0);
        const std::string caption = arguments[i].section(u'=', 1).toStdString();
        const vantrelle::ControlRow* row = writtenLabel(name.toStdString());
        auto* widget = window.findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        if (!row || !widget) {
            std::fprintf(stderr, "window_captions: no status or result label %s\n", qPrintable(name));
            return 1;
        }
        if (row->role == vantrelle::Role::StatusLabel)
            window.setStatus(*row->design, caption);
        else
            window.setResult(*row->result, caption);
        widget->grab().toImage().save(dir.filePath(name + QStringLiteral(".ppm")));
        const QRect at = widget->geometry();
        std::printf("%s %d %d %d %d\n", qPrintable(name), at.x(), at.y(), at.width(), at.height());
    }
    return 0;
}
