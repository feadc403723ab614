#include "windowcommandline.h"

#include <string_view>

namespace vantrelle {

namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options that Qt 6 takes from every Widgets program: those of
// QGuiApplication, of QApplication and of the X11 platform plugin. Qt reads
// them with one dash or two, and -style and -stylesheet also as -style=NAME.
constexpr QtOption qtOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},     {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true}, {"title", true},            {"qwindowicon", true},
    {"icon", true},       {"session", true},            {"reverse", false},
    {"testability", false}, {"style", true},            {"stylesheet", true},
    {"widgetcount", false}, {"display", true},          {"name", true},
    {"visual", true},     {"nograb", false},            {"dograb", false},
};

// How many arguments from argv[i] on are one Qt option; 0 if it is none.
int qtOptionLength(int i, int argc, char* argv[])
{
    std::string_view argument = argv[i];
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with("-"))
        argument.remove_prefix(1);
    else
        return 0;
    if (argument.starts_with("qmljsdebugger=") || argument.starts_with("style=") ||
        argument.starts_with("stylesheet="))
        return 1;
    for (const QtOption& option : qtOptions)
        if (argument == option.name)
            return option.takesValue && i + 1 < argc ? 2 : 1;
    return 0;
}

} // namespace

bool isWindowCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc;) {
        const int length = qtOptionLength(i, argc, argv);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}


} // namespace vantrelle
