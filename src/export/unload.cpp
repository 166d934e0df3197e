#include "export/unload.h"

#include <cstdlib>

namespace tarvo::exports {

// Handlers registered by a shared library or DLL belong to it: they run when it is unloaded, in reverse order of
// registration among its static objects' destructors.
void ReleaseAtUnload(void (*release)()) { std::atexit(release); }

}  // namespace tarvo::exports
