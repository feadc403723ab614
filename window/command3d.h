#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

namespace vantrelle {

/// A raised three-dimensional push button: a two-pixel bevel, the caption
/// centred at the top of the face and, below it, an optional picture centred
/// and cut to the face. It takes the keyboard focus and clicks on Space, and
/// on Return and keypad Enter alike.
class Command3D : public QAbstractButton {
    Q_OBJECT
public:
    explicit Command3D(QWidget* parent = nullptr);

    /// The picture is loaded on first paint, not at start.
    void setPicturePath(const QString& resourcePath);
    QString picturePath() const { return m_picturePath; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool pressLikeSpace(QKeyEvent* event);

    QString m_picturePath;
    QPixmap m_picture;
};

} // namespace vantrelle
