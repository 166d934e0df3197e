// Freeing the library's state when a host unloads the library. The components, printers and documents live until
// then; a host that loads the library for each job and unloads it afterwards would otherwise lose them with every
// load. The same release runs when the process ends, when nothing calls in any more.
#pragma once

namespace tarvo::exports {

// Runs `release` when the library is unloaded (or the process ends), before the library's own static objects
// that existed when it was registered are destroyed. Register it right after making what it frees.
void ReleaseAtUnload(void (*release)());

}  // namespace tarvo::exports
