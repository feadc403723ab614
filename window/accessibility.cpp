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

#include <algorithm>
#include <string_view>
#include <vector>

namespace vantrelle {

namespace {

// The Beam's spacing message as it is heard and shown on a braille display:
// each letter a word of its own, and its two requests two sentences. The
// caption's "C,c or W,w" reads in contracted braille as "C, can or W, will".
constexpr std::string_view spokenSpacingMessage = "Please Enter Only C, c, W or w. Click Beam Again";

// Single blanks, none at either end: the heading repeats the frequency as
// it was typed, blanks around it included.
std::string singleBlanks(std::string_view text)
{
    std::string words;
    for (const char c : text) {
        if (c == ' ' && (words.empty() || words.back() == ' '))
            continue;
        words += c;
    }
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

// "67 feet 3 inches"; one foot and one inch in the singular.
std::string spokenLength(const Length& length)
{
    std::string words = std::to_string(length.feet);
    words += length.feet == 1 ? " foot " : " feet ";
    words += std::to_string(length.inches);
    words += length.inches == 1 ? " inch" : " inches";
    return words;
}

// Each part of the announcement is a sentence of its own and ends in one full
// stop, added here: no part's words end in a dot, which would then be heard
// and shown on a braille display twice.
void addSentence(std::string& announcement, std::string_view words)
{
    if (!announcement.empty())
        announcement += ' ';
    announcement += words;
    announcement += '.';
}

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
    if (row.role == Role::FrequencyField)
        control.setAccessibleDescription(QStringLiteral("From ") + fromUtf8(frequencyRange));
    else if (!row.accessibleDescription.empty())
        control.setAccessibleDescription(fromUtf8(row.accessibleDescription));
}

std::string announcement(const Outcome& outcome)
{
    const Design& design = *outcome.design;
    std::string sentence;
    if (outcome.failure) {
        switch (*outcome.failure) {
        case Failure::NotANumber: break;
        case Failure::OutOfRange: addSentence(sentence, rangeMessage(design)); break;
        case Failure::BadSpacing: addSentence(sentence, spokenSpacingMessage); break;
        }
        return sentence;
    }
    // The heading without the dash and colon that would be read out.
    addSentence(sentence,
                singleBlanks(designHeading(design.name, outcome.frequencyText, ", frequency ")));
    // The results are declared in the order a listener hears them.
    std::vector<Length> heard = outcome.lengths;
    std::ranges::sort(heard, {}, &Length::result);
    for (const Length& length : heard) {
        std::string part(words(length.result).spokenName);
        part += ", ";
        part += spokenLength(length);
        addSentence(sentence, part);
    }
    return sentence;
}

} // namespace vantrelle
