#include "accessibility.h"

#include "accessibletextbox.h"
#include "announcer.h"
#include "flattextbox.h"
#include "form1.h"
#include "lineshape.h"
#include "qtsupport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

#include <string_view>
#include <utility>

namespace vantrelle {

namespace {

struct AccessibleText {
    std::string_view control;     // the control's name on the window
    std::string_view name;        // empty: the control's own caption is its name
    std::string_view description; // empty: none
    std::string_view heardAs = {}; // a result label: what its length is, said before it
};

constexpr std::string_view frequencyRange = "From 1.8 to 450";
constexpr std::string_view selects = "Selects this antenna, clears all results";

// A speech synthesiser reads most punctuation out ("Calculate colon
// Vertical"), so no name holds any, and each still has the words its
// control shows. The Calculate buttons and the three frequency fields look
// alike: their names say which design they belong to. The status and result
// labels start empty, so their descriptions say what they will show. The
// labels are in the order a listener hears them after a Calculate: the
// status, then the results, the Beam's elements before its spacings.
constexpr AccessibleText table[] = {
    {"Command3D1", "Vertical", selects},
    {"Command3D2", "Dipole", selects},
    {"Command3D3", "Beam", selects},
    {"Command3D4", "Calculate Vertical", "Radiator and radial lengths"},
    {"Command3D5", "Calculate Dipole", "Length of each leg"},
    {"Command3D6", "Calculate Beam", "Element lengths and spacings"},
    {"Command3D7", {}, "Closes Vantrelle"},
    {"Text1", "Vertical frequency in MHz", frequencyRange},
    {"Text2", "Dipole frequency in MHz", frequencyRange},
    {"Text3", "Beam frequency in MHz", frequencyRange},
    {"Text4", "Beam spacing letter", "C for close, W for wide"},
    {"Label7", {}, "Vertical status"},
    {"Label9", {}, "Dipole status"},
    {"Label13", {}, "Beam status"},
    {"Label4", {}, "Vertical radiator length", "Radiator length"},
    {"Label6", {}, "Vertical radial length", "Radial length"},
    {"Label11", {}, "Dipole leg length", "Length of each leg"},
    {"Label15", {}, "Beam reflector length", "Reflector length"},
    {"Label17", {}, "Beam driven element length", "Driven length"},
    {"Label19", {}, "Beam director length", "Director length"},
    {"Label24", {}, "Beam reflector to driven spacing", "Reflector to driven spacing"},
    {"Label22", {}, "Beam driven to director spacing", "Driven to director spacing"},
};

// The captions' abbreviations and punctuation as words for the ear and for
// a braille display. The heading's dash and colon would be read out; a
// length's feet and inches are said in full, one foot and one inch in the
// singular. Every number in a length has a blank before it, so " 1 FT." is
// never the end of " 11 FT.". The spacing message's letters are each one
// word, and its two requests two sentences: in contracted braille "C,c"
// reads as "C, can", or as "Ceac".
constexpr std::pair<std::string_view, std::string_view> wordsForTheEar[] = {
    {" - Freq: ", ", frequency "},
    {" C,c or W,w ", " C, c, W or w. "},
    {" 1 FT.", " 1 foot"},
    {" 1 IN.", " 1 inch"},
    {" FT.", " feet"},
    {" IN.", " inches"},
};

std::string heard(std::string_view caption)
{
    std::string text(caption);
    for (const auto& [written, said] : wordsForTheEar)
        for (std::size_t at = text.find(written); at != std::string::npos;
             at = text.find(written, at + said.size()))
            text.replace(at, written.size(), said);
    // Single blanks, none at either end.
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

std::string announcement(std::span<const WrittenCaption> written)
{
    std::string sentence;
    for (const AccessibleText& row : table) {
        for (const WrittenCaption& caption : written) {
            if (name(caption.label) != row.control)
                continue;
            const std::string words = heard(caption.caption);
            if (words.empty())
                continue;
            if (!sentence.empty())
                sentence += ' ';
            if (!row.heardAs.empty()) {
                sentence += row.heardAs;
                sentence += ", ";
            }
            // Every caption's words end in one full stop, the sentence's own:
            // none of them keeps a dot, so a dot left over in the words for
            // the ear would be heard, and shown on a braille display.
            sentence += words;
            sentence += '.';
        }
    }
    return sentence;
}

} // namespace vantrelle
