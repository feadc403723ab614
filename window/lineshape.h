#pragma once

#include <QWidget>

namespace vantrelle {

/// A straight horizontal or vertical line two pixels wide in the window-text
/// colour. The widget is the line: its box runs from the first end point to
/// two pixels past the second, so lines meeting at a corner close it.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(QPoint from, QPoint to, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantrelle
