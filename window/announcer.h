#pragma once

#include <QWidget>

namespace vantrelle {

/// Tells a screen reader a sentence without showing anything: what a command
/// has just written, so that a listener hears it without moving away from
/// the button. Screen readers speak an object of the notification role when
/// it becomes showing, with its name; the announcer is such an object, one
/// pixel in size, drawing nothing and taking neither focus nor pointer.
///
/// Qt 6.4 has no other way to say something unasked. From Qt 6.8 a
/// QAccessibleAnnouncementEvent could carry the sentence instead, and screen
/// readers that know AT-SPI announcements (Orca from version 45) would speak
/// it without any object; Orca 43 knows only the notification, so this
/// class would then send both, and nothing outside it changes.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    /// Shows the sentence to assistive technology: a screen reader speaks it
    /// once. An empty sentence says nothing.
    void announce(const QString& sentence);
    /// Takes back the last sentence, so that reviewing the window no longer
    /// finds it.
    void withdraw();
};

} // namespace vantrelle
