// Freeing the library's state when a host unloads the library. The components, printers and documents live until
// then; a host that loads the library for each job and unloads it afterwards would otherwise lose them with every
// load.
#pragma once

namespace tarvo::exports {

// Runs `release` when the library is unloaded, before the library's own static objects that existed when it was
// registered are destroyed. Register it right after making what it frees. On Linux it also runs when the process
// ends; on Windows it does not (ProcessEnding).
void ReleaseAtUnload(void (*release)());

// Whether the library is being detached because its Windows process ends: nothing may be freed then, since other
// threads are gone and the loader's lock is held (WinHTTP handles closed then can wait forever). Always false on
// Linux, where a process ending and an unload cannot be told apart, and freeing is harmless either way.
bool ProcessEnding();

}  // namespace tarvo::exports
