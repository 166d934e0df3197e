// Freeing the library's state when a host unloads the library. The components, printers and documents live until
// then; a host that loads the library for each job and unloads it afterwards would otherwise lose them with every
// load.
#pragma once

namespace tarvo::exports {

// Runs `release` when the library is unloaded, before the library's own static objects that existed when the first
// release was registered are destroyed; the releases run in reverse order of registration, and then the OpenSSL
// context that their objects were made in is freed. Register a release right after making what it frees. On Linux
// they also run when the process ends, and freeing is harmless then. On Windows they do not: while a process ends,
// its other threads are gone and the loader's lock is held (closing WinHTTP handles then can wait forever).
void ReleaseAtUnload(void (*release)());

}  // namespace tarvo::exports
