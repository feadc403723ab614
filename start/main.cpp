#include "terminal/terminal.h"
#include "arguments.h"
#include "startwindow.h"
#include "windowcommandline.h"

// Two front ends over the same Calculate commands: the window, for no
// arguments or only Qt's own options, and the terminal for every other
// command line ("vantrelle dipole 14.2", "vantrelle --help"). The window is a
// program of its own: this one loads no Qt library.
int main(int argc, char* argv[])
{
    vantrelle::useUtf8Arguments(argc, argv);
    if (vantrelle::isWindowCommandLine(argc, argv))
        return vantrelle::startWindow(argv);
    return vantrelle::terminal::run(argc, argv);
}
