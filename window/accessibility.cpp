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
#include <QApplication>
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

// Told when Qt's accessibility starts or stops. It is told before Qt's bridge
// to the screen reader is set up, so the window's activation and focus are
// told afterwards, from the event loop.
class ActiveWindowAnnouncer final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        QWidget* const window = QApplication::activeWindow();
        if (!active || !window)
            return;
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (!window->isActiveWindow())
                    return;
                QAccessible::State changed;
                changed.active = true;
                QAccessibleStateChangeEvent activated(window, changed);
                QAccessible::updateAccessibility(&activated);
                if (QWidget* const focused = QApplication::focusWidget()) {
                    QAccessibleEvent focus(focused, QAccessible::Focus);
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    }
};

} // namespace

void announceActiveWindowWhenAccessibilityStarts()
{
    static ActiveWindowAnnouncer announcer;
    static const bool installed = [] {
        QAccessible::installActivationObserver(&announcer);
        return true;
    }();
    (void)installed;
}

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
