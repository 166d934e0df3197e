#include "export/unload.h"

#include <cstdlib>

#include "platform/crypto_context.h"

#ifdef _WIN32
#include <openssl/crypto.h>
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
#ifdef _WIN32
  // OpenSSL is linked into the DLL and dies with it; it was told at load not to clean up at the process's end.
  OPENSSL_cleanup();
#endif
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
// process ends. On its first initialisation OpenSSL registers its cleanup with the C runtime's process-wide exit list
// (not the DLL's own, which runs at FreeLibrary): once the DLL was unloaded, the process would call into code that is
// gone as it ends. Initialising it here first, before anything else in the DLL can, keeps it off that list; ReleaseAll
// cleans it up instead.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) return OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1 ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) tarvo::exports::process_ending = true;
  return TRUE;
}
#endif
