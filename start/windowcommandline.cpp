/*
 * Steps over each Qt option together with its value, so that a value is not judged itself.
 */
#include "windowcommandline.h"

#include "qtoptions/qtoptions.h"

namespace vantrelle {

bool isWindowCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc;) {
        const int length = qtOptionLength(i, argc, argv);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

} // namespace vantrelle
