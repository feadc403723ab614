/*
 * Runs the fit from one single-shot timer: geometry changes restart it, and each expiry makes one
 * check that waits, requests a geometry or ends the fit.
 */
#include "framefit.h"

#include <QWidget>
#include <QWindow>

namespace vantrelle {

FrameFit::FrameFit(QWidget* widget, QRect bounds)
    : QObject(widget), m_widget(widget), m_bounds(bounds)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(100);
    connect(&m_quiet, &QTimer::timeout, this, &FrameFit::check);
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged,
                         &QWindow::heightChanged})
        connect(widget->windowHandle(), changed, this, [this] {
            m_unanswered = 0;
            m_quiet.start();
        });
    m_quiet.start();
}

void FrameFit::check()
{
    const QWindow* window = m_widget->windowHandle();
    // A request sets the count to 1 and each silent spell adds one, so the eleventh expiry gives
    // up, after about 1.1 seconds.
    if (m_widget->windowState() != Qt::WindowNoState || m_unanswered > 10) {
        deleteLater();
        return;
    }
    if (m_unanswered > 0) {
        ++m_unanswered; // the window manager has not carried out the request yet
        m_quiet.start();
        return;
    }
    const QRect wanted = m_bounds.marginsRemoved(window->frameMargins());
    // Only a mismatch spends a request: four are made, and a fifth mismatch ends the fit.
    if (window->geometry() == wanted || m_requestsLeft-- == 0) {
        deleteLater();
        return;
    }
    m_widget->setGeometry(wanted);
    m_unanswered = 1;
    m_quiet.start();
}

} // namespace vantrelle
