#include "windowcommandline.h"

#include <string_view>

namespace vantrelle {

namespace {

constexpr QtOption options[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},     {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true}, {"title", true},            {"qwindowicon", true},
    {"icon", true},       {"session", true},            {"reverse", false},
    {"testability", false}, {"style", true},            {"stylesheet", true},
    {"widgetcount", false}, {"display", true},          {"name", true},
    {"visual", true},     {"nograb", false},            {"dograb", false},
    {"qmljsdebugger", true}, {"qdevel", false},         {"qdebug", false},
};

} // namespace

std::span<const QtOption> qtOptions() { return options; }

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
    for (const QtOption& option : options)
        if (argument == option.name)
            return option.takesValue && i + 1 < argc ? 2 : 1;
    return 0;
}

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
