/*
 * Recognises Qt's own options on a command line from one table. Both public functions rest on
 * qtOptionAt, which matches a single argument: one reports how many arguments the option spans,
 * the other walks the line from argv[1] for a named option's value. Nothing is copied: a value
 * returned points into argv.
 */
#include "qtoptions.h"

namespace vantrelle {

namespace {

constexpr QtOption options[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},     {"qwindowgeometry", true},    {"geometry", true},
    {"qwindowtitle", true}, {"title", true},            {"qwindowicon", true},
    {"icon", true},       {"session", true},            {"reverse", false},
    {"testability", false}, {"style", true, true},      {"stylesheet", true, true},
    {"widgetcount", false}, {"display", true},          {"name", true},
    {"visual", true},     {"nograb", false},            {"dograb", false},
    {"qmljsdebugger", true, true}, {"qdevel", false},   {"qdebug", false},
};

// One of Qt's options at argv[i]: how many arguments it spans (0 where
// argv[i] is none) and the value that follows it, where one does.
struct Found {
    const QtOption* option = nullptr;
    int length = 0;
    const char* value = nullptr;
};

Found qtOptionAt(int i, int argc, char* argv[])
{
    std::string_view argument = argv[i];
    // The longer prefix goes first: "--title" also starts with "-", and losing only one dash would
    // leave "-title", which matches no name.
    if (argument.starts_with("--"))
        argument.remove_prefix(2);
    else if (argument.starts_with("-"))
        argument.remove_prefix(1);
    else
        return {};
    for (const QtOption& option : options) {
        if (argument == option.name) {
            // "-title x" spans 2; a closing "-title" spans 1, without a value.
            if (option.takesValue && i + 1 < argc)
                return {&option, 2, argv[i + 1]};
            return {&option, 1, nullptr};
        }
        // The '=' must follow the name directly, so "-stylesheet=a" is not taken for "style".
        if (option.takesValueAfterEquals && argument.starts_with(option.name) &&
            argument.substr(option.name.size()).starts_with('='))
            return {&option, 1, nullptr};
    }
    return {};
}

} // namespace

std::span<const QtOption> qtOptions() { return options; }

int qtOptionLength(int i, int argc, char* argv[]) { return qtOptionAt(i, argc, argv).length; }

const char* qtOptionValue(std::string_view name, int argc, char* argv[])
{
    const char* value = nullptr;
    for (int i = 1; i < argc;) {
        const Found found = qtOptionAt(i, argc, argv);
        if (found.length == 0) {
            ++i;
            continue;
        }
        // A later occurrence replaces an earlier one.
        if (found.value && found.option->name == name)
            value = found.value;
        // Steps over the value too, so in "-title -name x" the "-name" is a title, not an option.
        i += found.length;
    }
    return value;
}

} // namespace vantrelle
