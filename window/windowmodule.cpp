// The entry point of the window's private module, which the program loads
// for a window's command line.

#include "start/windowmodule.h"
#include "windowstart.h"

namespace vantrelle {

extern "C" int vantrelle_window_main(int argc, char* argv[])
{
    return runWindow(argc, argv);
}

} // namespace vantrelle
