// The least a Qt 6 Widgets program can show: one empty cyan window of the
// program's restored size, opened maximised. The start-up figures of the
// program are measured against it.
//
//   bare_window           the empty window
//   bare_window --label   the same with one label, the range banner in the
//                         window font: what drawing any text at all costs

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    window.setPalette(palette);
    window.setGeometry(11, 81, 644, 445);
    if (label) {
        QFont font(QStringLiteral("Comic Sans MS"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        auto* banner = new QLabel(
            QStringLiteral("The Antenna Frequency Must Be Between 1.8 - 450 MHZ:"), &window);
        banner->setFont(font);
        banner->setGeometry(184, 8, 385, 25);
    }
    window.showMaximized();
    return QApplication::exec();
}
