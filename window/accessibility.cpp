#include "accessibility.h"

#include "accessibletextbox.h"
#include "announcer.h"
#include "flattextbox.h"
#include "form1.h"
#include "layout.h"
#include "lineshape.h"
#include "qtsupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <string>

namespace vantrelle {

namespace {

// The announcer's label is named with the sentence, made when it is asked
// for; the announcer itself has no name.
class AccessibleAnnouncedWords : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncedWords(AnnouncedWords* words)
        : QAccessibleWidget(words, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const AnnouncedWords*>(widget())->sentence();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const auto is = [&className](const QMetaObject& type) {
        return className == QLatin1StringView(type.className());
    };
    if (is(Form1::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (is(LineShape::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (is(FlatTextBox::staticMetaObject))
        return new AccessibleTextBox(static_cast<FlatTextBox*>(widget));
    if (is(Announcer::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (is(AnnouncedWords::staticMetaObject))
        return new AccessibleAnnouncedWords(static_cast<AnnouncedWords*>(widget));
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

void describe(QWidget& control, const ControlRow& row)
{
    // A name on a label would hide its caption from the screen reader.
    if (!row.accessibleName.empty() && row.kind() != ControlKind::Label)
        control.setAccessibleName(fromUtf8(row.accessibleName));
    const std::string described = description(row);
    if (!described.empty())
        control.setAccessibleDescription(fromUtf8(described));
}

} // namespace vantrelle
