#pragma once

#include <QLabel>

namespace vantrelle {

/// A label that fills its background and sits in a flat one-pixel box in its
/// text colour. It is a QFrame::Box like any other, and lays out its caption
/// inside the box as one; only the box's line is its own, drawn on whole
/// device pixels where its box starts and ends, so that neighbouring cells
/// share one line at any scale and with every Qt release.
class BorderedLabel : public QLabel {
    Q_OBJECT
public:
    explicit BorderedLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;

private:
    bool m_paintingCaption = false;
};

} // namespace vantrelle
