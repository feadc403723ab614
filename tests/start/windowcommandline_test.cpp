// Which command lines open the window and which are the terminal's: no
// arguments or nothing but Qt's own options with their values is the
// window's, anything else the terminal's.

#include "start/windowcommandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChoiceRow {
    std::string name;
    std::vector<std::string> arguments;
    bool window;
};

// The options Qt 6 takes from every Widgets program (QGuiApplication,
// QApplication and the X11 platform plugin), each with one dash and two.
const std::vector<std::string> valueOptions = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry",
    "qwindowtitle", "title",          "qwindowicon",   "icon",    "session",         "style",
    "stylesheet",   "display",        "name",          "visual"};
const std::vector<std::string> flags = {"reverse", "testability", "widgetcount", "nograb",
                                        "dograb"};

bool chosen(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "vantrelle");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return vantrelle::isWindowCommandLine(static_cast<int>(arguments.size()), argv.data());
}

std::vector<ChoiceRow> choiceRows()
{
    std::vector<ChoiceRow> rows = {
        {"NoArguments", {}, true},
        {"Design", {"dipole", "14.2"}, false},
        {"Help", {"--help"}, false},
        {"Version", {"--version"}, false},
        {"Csv", {"--csv", "dipole", "3.5"}, false},
        {"UnknownOption", {"-x"}, false},
        {"LoneDash", {"-"}, false},
        {"DoubleDash", {"--"}, false},
        {"EmptyArgument", {""}, false},
        // Qt reads a value-taking option at the end with no value as none.
        {"ValueOptionLast", {"-display"}, true},
        {"SeveralOptions", {"-platform", "xcb", "-reverse", "--style", "fusion", "-nograb"}, true},
        {"OptionThenDesign", {"-style", "fusion", "dipole", "14.2"}, false},
        {"DesignThenOption", {"dipole", "14.2", "-reverse"}, false},
        // Qt takes the = form only for these three.
        {"StyleEquals", {"-style=fusion"}, true},
        {"StyleEqualsTwoDashes", {"--style=fusion"}, true},
        {"StylesheetEquals", {"-stylesheet=look.qss"}, true},
        {"QmlDebuggerEquals", {"-qmljsdebugger=port:1234"}, true},
        {"StyleEqualsThenFlag", {"-style=fusion", "-reverse"}, true},
        {"PlatformEquals", {"-platform=offscreen"}, false},
        {"DisplayEquals", {"--display=:0"}, false},
        {"StyleEqualsThenDesign", {"-style=fusion", "dipole"}, false},
        {"StyleNamePrefix", {"-styles", "fusion"}, false},
        {"ThreeDashes", {"---reverse"}, false},
    };
    for (const std::string& option : valueOptions) {
        // The value is taken whatever it is, even a design's name.
        rows.push_back({option + "WithValue", {'-' + option, "dipole"}, true});
        rows.push_back({option + "TwoDashes", {"--" + option, "14.2"}, true});
        rows.push_back({option + "NotLast", {'-' + option, "value", "-reverse"}, true});
        rows.push_back({option + "ThenDesign", {'-' + option, "value", "dipole", "14.2"}, false});
    }
    for (const std::string& flag : flags) {
        rows.push_back({flag, {'-' + flag}, true});
        rows.push_back({flag + "TwoDashes", {"--" + flag}, true});
        rows.push_back({flag + "NotLast", {'-' + flag, "-display", ":0"}, true});
        // A flag takes no value: what follows it is judged on its own.
        rows.push_back({flag + "ThenDesign", {'-' + flag, "dipole", "14.2"}, false});
        rows.push_back({flag + "Equals", {'-' + flag + "=1"}, false});
    }
    return rows;
}

class WindowCommandLineTest : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(WindowCommandLineTest, ChoosesTheFrontEnd)
{
    const ChoiceRow& row = GetParam();
    EXPECT_EQ(chosen(row.arguments), row.window);
}

INSTANTIATE_TEST_SUITE_P(Choice, WindowCommandLineTest, ::testing::ValuesIn(choiceRows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
