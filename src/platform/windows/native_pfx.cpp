// The CryptoAPI twin of a certificate opened from a PFX, for the Windows HTTP stacks. The key goes into a container
// named for this one use, never the user's default one, so that twins of several certificates and processes do not
// meet, and the container goes when the twin does.
#include <atomic>

#include "platform/certificate.h"
#include "platform/native_pfx.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform {
namespace {

std::wstring ContainerName() {
  static std::atomic<unsigned> made = 0;
  return L"tarvo-dfe-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made) + L"-" +
         std::to_wstring(GetTickCount());
}

[[noreturn]] void Fail(const std::string& step) {
  const DWORD error = GetLastError();
  throw CertificateError(CertificateError::kOther, step + ". Erro: " + windows::HexCode(error), error);
}

}  // namespace

std::shared_ptr<const void> ImportNativeKey(std::string_view der, std::string_view private_key_blob) {
  const std::wstring container = ContainerName();
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, container.c_str(), MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES, CRYPT_NEWKEYSET)) {
    Fail("CryptAcquireContext");
  }
  HCRYPTKEY key = 0;
  const bool imported = CryptImportKey(provider, reinterpret_cast<const BYTE*>(private_key_blob.data()),
                                       static_cast<DWORD>(private_key_blob.size()), 0, CRYPT_EXPORTABLE, &key);
  if (key) CryptDestroyKey(key);
  CryptReleaseContext(provider, 0);
  const auto drop_container = [container] {
    HCRYPTPROV unused = 0;
    CryptAcquireContextW(&unused, container.c_str(), MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES, CRYPT_DELETEKEYSET);
  };
  if (!imported) {
    drop_container();
    Fail("CryptImportKey");
  }
  PCCERT_CONTEXT context = CertCreateCertificateContext(X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                                        static_cast<DWORD>(der.size()));
  CRYPT_KEY_PROV_INFO info{};
  info.pwszContainerName = const_cast<wchar_t*>(container.c_str());
  info.pwszProvName = const_cast<wchar_t*>(MS_ENH_RSA_AES_PROV_W);
  info.dwProvType = PROV_RSA_AES;
  info.dwKeySpec = AT_KEYEXCHANGE;
  if (!context || !CertSetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, 0, &info)) {
    const DWORD error = GetLastError();
    if (context) CertFreeCertificateContext(context);
    drop_container();
    SetLastError(error);
    Fail("CertSetCertificateContextProperty");
  }
  return {context, [drop_container](const void* twin) {
            CertFreeCertificateContext(static_cast<PCCERT_CONTEXT>(twin));
            drop_container();
          }};
}

}  // namespace tarvo::platform
