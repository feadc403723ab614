#include "fonts.h"

#include <QStringList>

namespace vantrelle {

namespace {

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
    const QString comic = QStringLiteral("Comic Sans MS");
    switch (font) {
    case ControlFont::Window: return makeFont(comic, 9.75);
    case ControlFont::Title: return makeFont(comic, 9);
    case ControlFont::Small: return makeFont(comic, 8.25);
    case ControlFont::SansSerifSmall: return makeFont(QStringLiteral("MS Sans Serif"), 8.25);
    case ControlFont::None: break;
    }
    return {};
}

void useFontStandIns()
{
    static const bool done = [] {
        const QStringList sansSerif = {QStringLiteral("Liberation Sans"),
                                       QStringLiteral("DejaVu Sans")};
        QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                                   QStringList{QStringLiteral("Comic Neue")} + sansSerif);
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sansSerif);
        return true;
    }();
    (void)done;
}

} // namespace vantrelle
