#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace vantrelle {

/// Fits a restored window's client area so that the frame around it, whose
/// size only the window manager knows, covers the given bounds. While the
/// window manager restores the window, the frame it reports can still be that
/// of the maximised window, so the fit waits until the window manager has gone
/// quiet: no geometry change for a moment, and an answer to the last request.
/// A request made with a frame that was out of date is then made again. The
/// fit ends, and deletes itself, when the frame covers the bounds, when the
/// window is no longer restored, after a few requests, or when the window
/// manager stops answering.
class FrameFit : public QObject {
    Q_OBJECT
public:
    /// Starts fitting the shown top-level widget, which becomes the parent.
    FrameFit(QWidget* widget, QRect bounds);

private:
    void check();

    QWidget* m_widget;
    QRect m_bounds;
    QTimer m_quiet;
    int m_unanswered = 0; ///< quiet spells since the last request with no change seen
    int m_requestsLeft = 4;
};

} // namespace vantrelle
