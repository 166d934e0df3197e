// The system's certificate stores.
#include <cstdio>

#include "platform/certificate_store.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform {
namespace {

HCERTSTORE OpenSystemStore(const StoreAddress& store) {
  const DWORD location = store.local_machine ? CERT_SYSTEM_STORE_LOCAL_MACHINE : CERT_SYSTEM_STORE_CURRENT_USER;
  HCERTSTORE handle =
      CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, location | CERT_STORE_READONLY_FLAG | CERT_STORE_OPEN_EXISTING_FLAG,
                    windows::Wide(store.name).c_str());
  if (!handle) {
    const DWORD error = GetLastError();
    throw CertificateError(CertificateError::kStoreUnavailable,
                           "Erro ao abrir StoreName: " + store.name +
                               " Location: " + (store.local_machine ? "LocalMachine" : "CurrentUser"),
                           error);
  }
  return handle;
}

// cryptui is loaded only when a dialog is asked for: most hosts never ask.
using SelectFunction = PCCERT_CONTEXT(WINAPI*)(HCERTSTORE, HWND, LPCWSTR, LPCWSTR, DWORD, DWORD, void*);

}  // namespace

StoreContents ReadStore(const StoreAddress& store, std::string_view) {
  HCERTSTORE handle = OpenSystemStore(store);
  StoreContents contents;
  for (PCCERT_CONTEXT context = CertEnumCertificatesInStore(handle, nullptr); context;
       context = CertEnumCertificatesInStore(handle, context)) {
    contents.certificates.push_back(windows::WrapContext(CertDuplicateCertificateContext(context)));
  }
  CertCloseStore(handle, 0);
  return contents;
}

std::optional<CertificatePtr> PickCertificate(const StoreAddress& store, std::string_view title,
                                              std::string_view text) {
  HCERTSTORE handle = OpenSystemStore(store);
  HMODULE library = LoadLibraryW(L"cryptui.dll");
  const auto select = library ? reinterpret_cast<SelectFunction>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "CryptUIDlgSelectCertificateFromStore")))
                              : nullptr;
  std::optional<CertificatePtr> picked;
  if (select) {
    // Hidden: the issuer, the purposes and the location.
    PCCERT_CONTEXT chosen =
        select(handle, nullptr, windows::Wide(title).c_str(), windows::Wide(text).c_str(), 0x16, 0, nullptr);
    picked = chosen ? windows::WrapContext(chosen) : nullptr;
  }
  if (library) FreeLibrary(library);
  CertCloseStore(handle, 0);
  return picked;
}

std::string StoreVersion() {
  std::string version = "crypt32.dll";
  HMODULE library = LoadLibraryW(L"version.dll");
  if (!library) return version;
  using SizeFunction = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
  using InfoFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
  using QueryFunction = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
  const auto size_of =
      reinterpret_cast<SizeFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetFileVersionInfoSizeW")));
  const auto info_of =
      reinterpret_cast<InfoFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetFileVersionInfoW")));
  const auto query =
      reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(GetProcAddress(library, "VerQueryValueW")));
  const DWORD size = size_of ? size_of(L"crypt32.dll", nullptr) : 0;
  if (size && info_of && query) {
    std::string info(size, '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (info_of(L"crypt32.dll", 0, size, info.data()) &&
        query(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
      char text[64];
      std::snprintf(text, sizeof text, " %lu.%lu.%lu.%lu", HIWORD(fixed->dwFileVersionMS) + 0ul,
                    LOWORD(fixed->dwFileVersionMS) + 0ul, HIWORD(fixed->dwFileVersionLS) + 0ul,
                    LOWORD(fixed->dwFileVersionLS) + 0ul);
      version += text;
    }
  }
  FreeLibrary(library);
  return version;
}

}  // namespace tarvo::platform
