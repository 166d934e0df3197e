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

namespace {

// The DER inside a PEM file.
std::vector<BYTE> PemDer(const std::string& pem) {
  DWORD size = 0;
  Check(CryptStringToBinaryA(pem.data(), pem.size(), CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr, nullptr),
        "Decoding PEM");
  std::vector<BYTE> der(size);
  Check(CryptStringToBinaryA(pem.data(), pem.size(), CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr, nullptr),
        "Decoding PEM");
  der.resize(size);
  return der;
}

// The key as a PRIVATEKEYBLOB: openssl writes one behind the 24-byte header of a PVK file.
std::vector<BYTE> PrivateKeyBlob(const std::string& key_file, const TempDir& folder) {
  const std::string pvk = folder.File("key.pvk");
  const ToolResult written = RunTool({"openssl", "rsa", "-in", key_file, "-outform", "PVK", "-pvk-none", "-out", pvk});
  if (written.status != 0) throw std::runtime_error("openssl rsa -outform PVK failed: " + written.err);
  const std::string bytes = ReadBytes(pvk);
  if (bytes.size() <= 24) throw std::runtime_error("openssl wrote no key blob");
  return {bytes.begin() + 24, bytes.end()};
}

}  // namespace

// The key goes into a container of its own, under the AES provider, and the certificate names it: what an
// installation from a PFX leaves on Windows, done by hand because Wine's PFX import puts every key in the user's one
// default container, which the test processes of a session share and would overwrite for one another.
std::string TestPki::Install(const TestCertificate& certificate) {
  const std::vector<BYTE> blob = PrivateKeyBlob(certificate.key_file, folder_);

  const std::wstring container = L"tarvo-test-" + std::wstring(certificate.serial.begin(), certificate.serial.end());
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, container.c_str(), MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES, CRYPT_NEWKEYSET)) {
    Check(CryptAcquireContextW(&provider, container.c_str(), MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES, 0),
          "Opening the key container");
  }
  HCRYPTKEY key = 0;
  Check(CryptImportKey(provider, blob.data(), blob.size(), 0, CRYPT_EXPORTABLE, &key), "CryptImportKey");
  CryptDestroyKey(key);
  CryptReleaseContext(provider, 0);

  const std::vector<BYTE> der = PemDer(ReadBytes(certificate.pem_file));
  PCCERT_CONTEXT holder = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), der.size());
  Check(holder, "Reading the holder's certificate");
  CRYPT_KEY_PROV_INFO prov_info{};
  prov_info.pwszContainerName = const_cast<wchar_t*>(container.c_str());
  prov_info.pwszProvName = const_cast<wchar_t*>(MS_ENH_RSA_AES_PROV_W);
  prov_info.dwProvType = PROV_RSA_AES;
  prov_info.dwKeySpec = AT_KEYEXCHANGE;
  Check(CertSetCertificateContextProperty(holder, CERT_KEY_PROV_INFO_PROP_ID, 0, &prov_info), "Naming the key");
  installed_.push_back(AddToStore(holder, CERT_SYSTEM_STORE_CURRENT_USER, L"My"));
  return certificate.serial;
}

// The PFX imported as a host's installation does (PFXImportCertStore, the key exportable, in the user's key set),
// and its holder added to the user's "My" store, with the key's container that the import named. Wine records the
// key as of both kinds at once (spec 3).
std::string TestPki::InstallFromPfx(const TestCertificate& certificate) {
  const std::string pfx = certificate.PfxBytes();
  CRYPT_DATA_BLOB blob{static_cast<DWORD>(pfx.size()), reinterpret_cast<BYTE*>(const_cast<char*>(pfx.data()))};
  const std::u16string password = platform::Utf8ToUtf16(certificate.password);
  HCERTSTORE imported = PFXImportCertStore(&blob, reinterpret_cast<const wchar_t*>(password.c_str()),
                                           CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
  Check(imported != nullptr, "PFXImportCertStore");
  PCCERT_CONTEXT holder = nullptr;
  for (PCCERT_CONTEXT item = nullptr; (item = CertEnumCertificatesInStore(imported, item)) != nullptr;) {
    if (!KeyInfo(item).empty()) {
      holder = CertDuplicateCertificateContext(item);
      CertFreeCertificateContext(item);
      break;
    }
  }
  CertCloseStore(imported, 0);
  Check(holder != nullptr, "Finding the imported key's certificate");
  installed_.push_back(AddToStore(holder, CERT_SYSTEM_STORE_CURRENT_USER, L"My"));
  return certificate.serial;
}

}  // namespace tarvo::test
