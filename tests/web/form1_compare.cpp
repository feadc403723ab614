// form1_compare: compares a screenshot of the page with the window's own
// pixels, outside the text, at one device pixel per pixel.
//
//   form1_compare SCREENSHOT [DIFFERENCES]
//
// Form1 is shown at its restored size on the platform Qt is given
// (offscreen, from the test) and grabbed; SCREENSHOT is the page's, its
// top-left corner Form1's. Every pixel of Form1's area is compared except
// where a control's text is drawn: the inside of each label's border, and the
// caption's line of each button (with its focus frame), whose glyphs the
// browser draws in its own way. Prints how many pixels differ and the box
// around them, and writes DIFFERENCES (the window with the differing pixels
// in red) when given. Exit status 0 when no pixel differs, 1 when some do,
// 2 on bad usage or a screenshot that cannot be read.

#include "window/form1.h"
#include "window/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdio>

namespace {

using vantrelle::ControlKind;
using vantrelle::ControlRow;

// Where the control draws its text, in pixels of the window.
QRect textArea(const ControlRow& row, const QWidget& control)
{
    const vantrelle::PixelBox box = vantrelle::pixels(row);
    const QRect all(box.left, box.top, box.width, box.height);
    if (row.kind() == ControlKind::Label)
        return row.bordered ? all.adjusted(1, 1, -1, -1) : all;
    if (row.kind() != ControlKind::Button)
        return {};
    // The face inside the bevel; a picture button's caption is one line at
    // its top, with its focus frame a pixel around it.
    const QRect face = all.adjusted(2, 2, -2, -2);
    if (row.picture == vantrelle::Picture::None)
        return face;
    return {face.left(), face.top(), face.width(), QFontMetrics(control.font()).height() + 4};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: form1_compare SCREENSHOT [DIFFERENCES]\n");
        return 2;
    }
    const QImage screenshot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (screenshot.isNull()) {
        std::fprintf(stderr, "form1_compare: cannot read %s\n", argv[1]);
        return 2;
    }

    vantrelle::Form1 form;
    form.showNormal();
    QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRegion text;
    for (const ControlRow& row : vantrelle::layoutTable()) {
        const auto* control = form.findChild<QWidget*>(QString::fromUtf8(row.name.data(),
                                                                         static_cast<qsizetype>(row.name.size())));
        if (control)
            text += textArea(row, *control);
    }

    const int width = vantrelle::windowWidth / vantrelle::twipsPerPixel;
    const int height = vantrelle::windowHeight / vantrelle::twipsPerPixel;
    if (screenshot.width() < width || screenshot.height() < height || window.width() < width ||
        window.height() < height) {
        std::fprintf(stderr, "form1_compare: the screenshot is %d x %d, the window %d x %d; "
                             "Form1 is %d x %d\n",
                     screenshot.width(), screenshot.height(), window.width(), window.height(),
                     width, height);
        return 2;
    }
    int differing = 0;
    QRect box;
    QImage differences = window;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (text.contains(QPoint(x, y)) || screenshot.pixel(x, y) == window.pixel(x, y))
                continue;
            ++differing;
            box |= QRect(x, y, 1, 1);
            differences.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    if (argc == 3)
        differences.save(QString::fromLocal8Bit(argv[2]));
    if (differing == 0) {
        std::printf("the page's %d x %d pixels outside the text are the window's\n", width, height);
        return 0;
    }
    std::printf("%d pixels outside the text differ from the window's, within (%d, %d) %d x %d\n",
                differing, box.x(), box.y(), box.width(), box.height());
    return 1;
}
