#include "export/unload.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvo::exports {
namespace {

bool process_ending = false;

}  // namespace

// Handlers registered by a shared library or DLL belong to it: they run when it is unloaded, in reverse order of
// registration among its static objects' destructors.
void ReleaseAtUnload(void (*release)()) { std::atexit(release); }

bool ProcessEnding() { return process_ending; }

}  // namespace tarvo::exports

#ifdef _WIN32
// Called before the runtime runs the DLL's exit handlers: `reserved` is null for FreeLibrary, not null when the
// process ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) tarvo::exports::process_ending = true;
  return TRUE;
}
#endif
