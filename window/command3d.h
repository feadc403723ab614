#pragma once

#include <QAbstractButton>
#include <QImage>

namespace vantrelle {

namespace pictures {
struct Drawing;
}

/// A raised three-dimensional push button: a two-pixel bevel, the caption
/// centred at the top of the face and, below it, an optional picture centred
/// across the face and cut to it. It takes the keyboard focus and clicks on
/// Space, and on Return and keypad Enter alike.
class Command3D : public QAbstractButton {
    Q_OBJECT
public:
    explicit Command3D(QWidget* parent = nullptr);

    /// The picture, painted from its geometry at the screen's resolution
    /// when the button is painted; none unless set. The drawing must outlive
    /// the button.
    void setDrawing(const pictures::Drawing* drawing);
    const pictures::Drawing* drawing() const { return m_drawing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool pressLikeSpace(QKeyEvent* event);
    void paintPicture(QPainter& painter, const QRect& face, int belowCaption, int pressedIn);

    const pictures::Drawing* m_drawing = nullptr;

    // The picture as last painted, in device pixels, and what it was painted
    // for: painting again for the same is only a copy.
    struct Painted {
        QImage image;
        qreal scale = 0;
        QPointF origin;
        QSize size;
    } m_painted;
};

} // namespace vantrelle
