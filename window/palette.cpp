#include "palette.h"

#include <QColor>

namespace vantrelle {

QPalette windowPalette()
{
    const QColor cyan(0, 255, 255);
    const QColor face(239, 239, 239);
    const QColor mid = face.darker(130);
    const QColor dark = face.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);

    QPalette palette;
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, cyan},
        {QPalette::Base, cyan},
        {QPalette::WindowText, Qt::black},
        {QPalette::Text, Qt::black},
        {QPalette::ButtonText, Qt::black},
        {QPalette::BrightText, face.lighter(150)},
        {QPalette::PlaceholderText, placeholder},
        {QPalette::Button, face},
        {QPalette::Light, face.lighter(150)},
        {QPalette::Midlight, mid.lighter(110)},
        {QPalette::Mid, mid},
        {QPalette::Dark, dark},
        {QPalette::Shadow, shadow},
        {QPalette::AlternateBase, QColor(247, 247, 247)},
        {QPalette::Highlight, highlight},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, Qt::blue},
        {QPalette::LinkVisited, Qt::magenta},
        {QPalette::ToolTipBase, QColor(255, 255, 220)},
        {QPalette::ToolTipText, Qt::black},
    };
    for (const auto& [role, colour] : roles)
        palette.setColor(role, colour);

    // Disabled, text turns grey and the bevel paler; a disabled text box
    // keeps the cyan.
    const QColor grey(190, 190, 190);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, grey);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt 6.6 brought the accent colour, which a desktop's platform theme may
    // set to the accent its user chose, and which styles may paint
    // emphasised parts of controls with. Set as Qt's light palette sets it,
    // the highlight's colour in each state, the window keeps its look
    // whatever accent the desktop has.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
#endif
    return palette;
}

} // namespace vantrelle
