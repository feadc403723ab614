#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vantrelle {

namespace {

// The first of the names that Qt's font list holds, as the list spells it.
// Qt lists a family that several foundries make once for each, as
// "Name [Foundry]"; it matches names without regard to case.
QString firstInstalled(const QStringList& fontList, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QLatin1StringView wanted(name);
        for (const QString& family : fontList) {
            if (family.compare(wanted, Qt::CaseInsensitive) == 0 ||
                (family.startsWith(wanted, Qt::CaseInsensitive) &&
                 QStringView(family).sliced(wanted.size()).startsWith(u" [")))
                return family;
        }
    }
    // None is installed: the face's own name, and Qt finds what it can.
    return QLatin1StringView(*names.begin());
}

struct Families {
    QString comic;
    QString sansSerif;
};

const Families& families()
{
    static const Families found = [] {
        const QStringList fontList = QFontDatabase::families();
        return Families{
            firstInstalled(fontList, {"Comic Sans MS", "Comic Neue", "Liberation Sans", "DejaVu Sans"}),
            firstInstalled(fontList, {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans",
                                      "DejaVu Sans"}),
        };
    }();
    return found;
}

QFont makeFont(const QString& family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QFont controlFont(ControlFont font)
{
    switch (font) {
    case ControlFont::Window: return makeFont(families().comic, 9.75);
    case ControlFont::Title: return makeFont(families().comic, 9);
    case ControlFont::Small: return makeFont(families().comic, 8.25);
    case ControlFont::SansSerifSmall: return makeFont(families().sansSerif, 8.25);
    case ControlFont::None: break;
    }
    return {};
}

} // namespace vantrelle
