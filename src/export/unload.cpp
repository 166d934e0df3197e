#include "export/unload.h"

#include <cstdlib>

#include "platform/crypto_context.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tarvo::exports {
namespace {

bool process_ending = false;

// Plain data, so that nothing of it is destroyed before ReleaseAll runs.
constexpr int kMostReleases = 8;
void (*releases[kMostReleases])() = {};
int release_count = 0;

// The releases in reverse order of registration, then what every object made by them may still have needed.
void ReleaseAll() {
  if (process_ending) return;
  while (release_count > 0) releases[--release_count]();
  platform::ReleaseCryptoContext();
}

}  // namespace

void ReleaseAtUnload(void (*release)()) {
  // A handler registered by a shared library or DLL belongs to it: it runs when the library is unloaded, in reverse
  // order of registration among its static objects' destructors.
  if (release_count == 0) std::atexit(&ReleaseAll);
  if (release_count < kMostReleases) releases[release_count++] = release;
}

}  // namespace tarvo::exports

#ifdef _WIN32
// Called before the runtime runs the DLL's exit handlers: `reserved` is null for FreeLibrary, not null when the
// process ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) tarvo::exports::process_ending = true;
  return TRUE;
}
#endif
