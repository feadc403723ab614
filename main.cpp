#include "terminal/terminal.h"
#include "start/windowcommandline.h"
#include "start/windowmodule.h"

// Two front ends over the same Calculate commands: the window, for no
// arguments or only Qt's own options, and the terminal for every other
// command line ("vantrelle dipole 14.2", "vantrelle --help"). Only the window
// loads Qt, from the program's private module.
int main(int argc, char* argv[])
{
    if (vantrelle::isWindowCommandLine(argc, argv))
        return vantrelle::runWindowModule(argc, argv);
    return vantrelle::terminal::run(argc, argv);
}
