#include "terminal.h"
#include "windowstart.h"

// Two front ends over the same Calculate commands: the window, for no
// arguments or only Qt's own options, and the terminal for every other
// command line ("vantrelle dipole 14.2", "vantrelle --help").
int main(int argc, char* argv[])
{
    if (vantrelle::isWindowCommandLine(argc, argv))
        return vantrelle::runWindow(argc, argv);
    return vantrelle::terminal::run(argc, argv);
}
