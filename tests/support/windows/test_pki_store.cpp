#include <windows.h>
// wincrypt.h needs windows.h before it.
#include <wincrypt.h>

#include <stdexcept>

#include "platform/code_page.h"
#include "support/test_pki.h"

namespace tarvo::test {
namespace {

void Check(bool succeeded, const std::string& what) {
  if (!succeeded) throw std::runtime_error(what + " failed: " + std::to_string(GetLastError()));
}

// The bytes of the certificate's CRYPT_KEY_PROV_INFO; none when it has no key.
std::vector<BYTE> KeyInfo(PCCERT_CONTEXT certificate) {
  DWORD size = 0;
  if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) return {};
  std::vector<BYTE> info(size);
  CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, info.data(), &size);
  return info;
}

void DeleteKey(PCCERT_CONTEXT certificate) {
  const std::vector<BYTE> bytes = KeyInfo(certificate);
  if (bytes.empty()) return;
  const auto* info = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(bytes.data());
  HCRYPTPROV unused = 0;
  CryptAcquireContextW(&unused, info->pwszContainerName, info->pwszProvName, info->dwProvType, CRYPT_DELETEKEYSET);
}

// Adds the certificate to a system store, until the result is released.
std::shared_ptr<void> AddToStore(PCCERT_CONTEXT certificate, DWORD location, const wchar_t* name) {
  const auto open = [=] { return CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0, location, name); };
  HCERTSTORE store = open();
  Check(store && CertAddCertificateContextToStore(store, certificate, CERT_STORE_ADD_REPLACE_EXISTING, nullptr),
        "Adding to the store");
  CertCloseStore(store, 0);
  return {const_cast<CERT_CONTEXT*>(certificate), [open](PCCERT_CONTEXT added) {
            HCERTSTORE store = open();
            CertDeleteCertificateFromStore(
                CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, added, nullptr));
            CertCloseStore(store, 0);
            DeleteKey(added);
            CertFreeCertificateContext(added);
          }};
}

}  // namespace

void TestPki::TrustAuthority() {
  const std::string pem = ReadBytes(CaFile());
  std::vector<BYTE> der(pem.size());
  DWORD size = der.size();
  Check(CryptStringToBinaryA(pem.data(), pem.size(), CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr),
        "Decoding the authority's certificate");
  installed_.push_back(AddToStore(CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), size),
                                  CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root"));
}

std::string TestPki::Install(const TestCertificate& certificate) {
  std::string pfx = certificate.PfxBytes();
  CRYPT_DATA_BLOB blob{static_cast<DWORD>(pfx.size()), reinterpret_cast<BYTE*>(pfx.data())};
  const std::u16string password = platform::Utf8ToUtf16(certificate.password);
  HCERTSTORE imported = PFXImportCertStore(&blob, reinterpret_cast<const wchar_t*>(password.c_str()),
                                           CRYPT_USER_KEYSET | CRYPT_EXPORTABLE);
  Check(imported, "PFXImportCertStore");

  // The PFX also holds the authority's certificate, which issued itself.
  PCCERT_CONTEXT holder = nullptr;
  do {
    holder = CertEnumCertificatesInStore(imported, holder);
    Check(holder, "Finding the holder's certificate");
  } while (CertCompareCertificateName(X509_ASN_ENCODING, &holder->pCertInfo->Subject, &holder->pCertInfo->Issuer));
  installed_.push_back(AddToStore(holder, CERT_SYSTEM_STORE_CURRENT_USER, L"My"));
  CertCloseStore(imported, 0);
  return certificate.serial;
}

}  // namespace tarvo::test
