#include "announcer.h"

namespace vantrelle {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    // No paint event, no background of its own: the pixel under it shows
    // whatever lies there. The top-left corner of the window is background.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& sentence)
{
    // The screen reader reacts to the change to showing, so every sentence,
    // also one equal to the last, is shown afresh.
    withdraw();
    if (sentence.isEmpty())
        return;
    setAccessibleName(sentence);
    show();
}

void Announcer::withdraw()
{
    hide();
}

} // namespace vantrelle
