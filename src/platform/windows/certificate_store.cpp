// The system's certificate stores.
#include "platform/certificate_store.h"
#include "platform/file_system.h"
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

std::string StoreVersion() { return "crypt32.dll " + FileVersion("crypt32.dll"); }

}  // namespace tarvo::platform
