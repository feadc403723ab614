#pragma once

#include <QString>
#include <QWidget>

namespace vantrelle {

/// Tells a screen reader a sentence without showing anything: what a command
/// has just written, so that a listener hears it, and reads it on a braille
/// display, without moving away from the button. Screen readers present an
/// object of the notification role when it becomes showing; the announcer is
/// such an object, one pixel in size, drawing nothing and taking neither
/// focus nor pointer. The sentence is the name of the one label inside it,
/// its words (AnnouncedWords), and the announcer itself has no name: Orca 43
/// speaks a notification's name and its labels, but shows on the braille
/// display only the labels, and only those that the name does not already
/// hold. Later Orcas read the label as well.
///
/// Qt 6.4 has no other way to say something unasked. From Qt 6.8 a
/// QAccessibleAnnouncementEvent could carry the sentence instead, and screen
/// readers that know AT-SPI announcements (Orca from version 45) would speak
/// it without any object; Orca 43 knows only the notification, so this
/// class would then send both, and nothing outside it changes.
///
/// Windows' screen readers, NVDA and Narrator, do not speak an object that
/// becomes showing: there the announcer also hands each sentence to UI
/// Automation, as a notification from the window (notifySystem()).
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    /// Shows the sentence to assistive technology: a screen reader speaks it
    /// once.
    void announce(const QString& sentence);
    /// Takes back the last sentence, so that reviewing the window no longer
    /// finds it.
    void withdraw();

    /// What a screen reader hears: the sentence last announced, or nothing.
    QString sentence() const;

private:
    QString m_sentence;
    QWidget* m_label = nullptr;
};

/// Tells the system's own accessibility interface the sentence, where it has
/// a way of speaking unasked that the notification object does not reach: on
/// Windows a UI Automation notification event from the window, which NVDA and
/// Narrator speak at once, wherever the focus is (announcer_windows.cpp). On
/// Linux the notification object is that way, and this does nothing
/// (announcer_linux.cpp).
void notifySystem(QWidget& window, const QString& sentence);

/// The label inside the announcer that holds its sentence, for assistive
/// technology only: it draws nothing, and takes neither focus nor pointer.
class AnnouncedWords : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncedWords(Announcer* announcer);

    /// The announcer's sentence.
    QString sentence() const;
};

} // namespace vantrelle
