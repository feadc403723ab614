#pragma once

#include <QWidget>

namespace vantrelle {

/// A straight horizontal or vertical line in the window-text colour. The
/// widget is the line: it fills its whole box.
class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantrelle
