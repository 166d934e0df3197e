// The CryptoAPI twin of a certificate opened from a PFX, for the Windows HTTP stacks.
#include <vector>

#include "platform/native_pfx.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform {
namespace {

// Deletes the key container the import made, so that no key is left behind in the user's profile.
void DeleteKeyContainer(PCCERT_CONTEXT context) {
  DWORD size = 0;
  if (!CertGetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) return;
  std::vector<BYTE> bytes(size);
  if (!CertGetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, bytes.data(), &size)) return;
  const auto* info = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(bytes.data());
  if (info->dwProvType == 0) {
    NCRYPT_PROV_HANDLE provider = 0;
    NCRYPT_KEY_HANDLE key = 0;
    if (NCryptOpenStorageProvider(&provider, info->pwszProvName, 0) == ERROR_SUCCESS) {
      if (NCryptOpenKey(provider, &key, info->pwszContainerName, 0, 0) == ERROR_SUCCESS) NCryptDeleteKey(key, 0);
      NCryptFreeObject(provider);
    }
    return;
  }
  HCRYPTPROV unused = 0;
  CryptAcquireContextW(&unused, info->pwszContainerName, info->pwszProvName, info->dwProvType,
                       CRYPT_DELETEKEYSET | (info->dwFlags & CRYPT_MACHINE_KEYSET));
}

}  // namespace

std::shared_ptr<const void> ImportNativePfx(std::string_view pfx, std::string_view password, std::string_view der) {
  CRYPT_DATA_BLOB blob{static_cast<DWORD>(pfx.size()), reinterpret_cast<BYTE*>(const_cast<char*>(pfx.data()))};
  const std::wstring pass = windows::Wide(password);
  HCERTSTORE store = PFXImportCertStore(&blob, pass.c_str(), CRYPT_USER_KEYSET);
  if (!store) {
    const DWORD error = GetLastError();
    throw CertificateError(
        CertificateError::kOther,
        "PFXDataToCertContextWinApi: Falha em \"PFXImportCertStore\" Erro: " + windows::HexCode(error), error);
  }
  PCCERT_CONTEXT found = nullptr;
  std::vector<PCCERT_CONTEXT> keyed;
  for (PCCERT_CONTEXT context = CertEnumCertificatesInStore(store, nullptr); context;
       context = CertEnumCertificatesInStore(store, context)) {
    DWORD size = 0;
    if (CertGetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) {
      keyed.push_back(CertDuplicateCertificateContext(context));
    }
    if (!found &&
        der == std::string_view(reinterpret_cast<const char*>(context->pbCertEncoded), context->cbCertEncoded)) {
      found = CertDuplicateCertificateContext(context);
    }
  }
  CertCloseStore(store, 0);
  if (!found) {
    for (PCCERT_CONTEXT context : keyed) {
      DeleteKeyContainer(context);
      CertFreeCertificateContext(context);
    }
    throw CertificateError(CertificateError::kNoPrivateKey,
                           "PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada.");
  }
  return {found, [keyed](const void* context) {
            for (PCCERT_CONTEXT other : keyed) {
              DeleteKeyContainer(other);
              CertFreeCertificateContext(other);
            }
            CertFreeCertificateContext(static_cast<PCCERT_CONTEXT>(context));
          }};
}

}  // namespace tarvo::platform
