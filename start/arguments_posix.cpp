#include "arguments.h"

namespace vantrelle {

// A POSIX program gets the bytes of its arguments as they were given.
void useUtf8Arguments(int&, char**&) {}

} // namespace vantrelle
