#include "accessibility.h"

#include "form1.h"
#include "lineshape.h"
#include "qtsupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <string_view>

namespace vantrelle {

namespace {

struct AccessibleText {
    std::string_view control;     // the control's name on the window
    std::string_view name;        // empty: the control's own caption is its name
    std::string_view description; // empty: none
};

constexpr std::string_view frequencyRange = "From 1.8 to 450";

// The Calculate buttons all read "Calculate:", and the three frequency fields
// have the same prompt beside them: their names say which design they belong
// to. The status and result labels start empty, so their descriptions say
// what they will show.
constexpr AccessibleText table[] = {
    {"Command3D1", {}, "Selects the vertical: opens its frequency field and clears every field and result"},
    {"Command3D2", {}, "Selects the dipole: opens its frequency field and clears every field and result"},
    {"Command3D3", {}, "Selects the beam: opens its frequency field and clears every field and result"},
    {"Command3D4", "Calculate: Vertical", "Radiator and radial lengths"},
    {"Command3D5", "Calculate: Dipole", "Length of each leg"},
    {"Command3D6", "Calculate: Beam", "Element lengths and spacings"},
    {"Command3D7", {}, "Ends the program"},
    {"Text1", "Vertical frequency in MHz", frequencyRange},
    {"Text2", "Dipole frequency in MHz", frequencyRange},
    {"Text3", "Beam frequency in MHz", frequencyRange},
    {"Text4", "Beam spacing letter, C for close or W for wide", {}},
    {"Label7", {}, "Vertical status"},
    {"Label4", {}, "Vertical radiator length"},
    {"Label6", {}, "Vertical radial length"},
    {"Label9", {}, "Dipole status"},
    {"Label11", {}, "Dipole leg length"},
    {"Label13", {}, "Beam status"},
    {"Label24", {}, "Beam reflector to driven spacing"},
    {"Label22", {}, "Beam driven to director spacing"},
    {"Label15", {}, "Beam reflector length"},
    {"Label17", {}, "Beam driven element length"},
    {"Label19", {}, "Beam director length"},
};

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1StringView(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1StringView(LineShape::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

void useAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
}

void describeControls(QWidget& window)
{
    for (const AccessibleText& row : table) {
        auto* widget =
            window.findChild<QWidget*>(fromUtf8(row.control), Qt::FindDirectChildrenOnly);
        if (!widget)
            continue;
        // A name on a label would hide its caption from the screen reader.
        if (!row.name.empty() && !qobject_cast<QLabel*>(widget))
            widget->setAccessibleName(fromUtf8(row.name));
        if (!row.description.empty())
            widget->setAccessibleDescription(fromUtf8(row.description));
    }
}

} // namespace vantrelle
