#include "density.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    vantrelle::useDensityPolicy();
    QApplication app(argc, argv);
    vantrelle::Form1 window;
    window.showMaximized();
    return QApplication::exec();
}
