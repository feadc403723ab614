// Qt's own judgement of a command line: what QApplication leaves of it to
// the program once it has taken its own options, one argument a line.

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        std::printf("%s\n", argv[i]);
    return 0;
}
