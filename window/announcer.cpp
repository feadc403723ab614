#include "announcer.h"

#include <QAccessible>

namespace vantrelle {

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    // No paint event, no background of its own: the pixel under it shows
    // whatever lies there. The top-left corner of the window is background.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_label = new AnnouncedWords(this);
    hide();
}

AnnouncedWords::AnnouncedWords(Announcer* announcer) : QWidget(announcer)
{
    setObjectName(QStringLiteral("AnnouncedWords"));
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QString AnnouncedWords::sentence() const
{
    return static_cast<const Announcer*>(parentWidget())->sentence();
}

void Announcer::announce(const QString& sentence)
{
    // The screen reader reacts to the change to showing, so every sentence,
    // also one equal to the last, is shown afresh.
    withdraw();
    m_sentence = sentence;
    // A screen reader that keeps the names it has seen learns that the
    // label's has changed. Qt passes the event on only while one is listening.
    QAccessibleEvent changed(m_label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
    notifySystem(*window(), sentence);
}

void Announcer::withdraw()
{
    hide();
}

QString Announcer::sentence() const { return m_sentence; }

} // namespace vantrelle
