// The window's program on Windows, vantrelle.exe, which vantrelle.com
// starts for a window's command line.

#include "windowstart.h"

int main(int argc, char* argv[]) { return vantrelle::runWindow(argc, argv); }
