#include "windowstart.h"

// The window program. `vantrelle` starts it for a window's command line with
// that command line unchanged, argv[0] included.
int main(int argc, char* argv[])
{
    return vantrelle::runWindow(argc, argv);
}
