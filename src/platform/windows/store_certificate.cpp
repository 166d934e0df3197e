// A certificate whose key the system keeps: in a CryptoAPI container, a CNG key or on a smart card, whose key never
// leaves it.
#include <algorithm>
#include <vector>

#include "platform/digest.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform::windows {
namespace {

const wchar_t* CngHashName(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::kMd2:
      return L"MD2";
    case DigestAlgorithm::kMd4:
      return L"MD4";
    case DigestAlgorithm::kMd5:
      return L"MD5";
    case DigestAlgorithm::kSha1:
      return L"SHA1";
    case DigestAlgorithm::kSha256:
      return L"SHA256";
    case DigestAlgorithm::kSha512:
      return L"SHA512";
    case DigestAlgorithm::kRipemd160:
      break;
  }
  return nullptr;
}

// The smart-card answers to a PIN that is not taken.
constexpr DWORD kWrongPin = 0x8010006B;
constexpr DWORD kPinBlocked = 0x8010006C;

[[noreturn]] void Fail(const std::string& step, DWORD code) {
  throw CertificateError(CertificateError::kOther, step + " , erro: $" + HexCode(code).substr(2), code);
}

[[noreturn]] void Unsupported(DigestAlgorithm algorithm) {
  throw CertificateError(CertificateError::kUnsupportedDigest,
                         std::string("O Provedor de Criptografia não suporta o algoritmo: ") +
                             std::to_string(static_cast<int>(algorithm)));
}

std::string SignCng(const PrivateKey& key, DigestAlgorithm algorithm, std::string_view bytes) {
  const wchar_t* name = CngHashName(algorithm);
  const std::optional<std::string> digest = name ? Digest(algorithm, bytes) : std::nullopt;
  if (!digest) Unsupported(algorithm);
  BCRYPT_PKCS1_PADDING_INFO padding{name};
  DWORD size = 0;
  auto* hash = reinterpret_cast<BYTE*>(const_cast<char*>(digest->data()));
  SECURITY_STATUS status = NCryptSignHash(key.Key(), &padding, hash, static_cast<DWORD>(digest->size()), nullptr, 0,
                                          &size, BCRYPT_PAD_PKCS1);
  std::string signature(size, '\0');
  if (status == ERROR_SUCCESS) {
    status = NCryptSignHash(key.Key(), &padding, hash, static_cast<DWORD>(digest->size()),
                            reinterpret_cast<BYTE*>(signature.data()), size, &size, BCRYPT_PAD_PKCS1);
  }
  if (status != ERROR_SUCCESS) Fail("NCryptSignHash", static_cast<DWORD>(status));
  signature.resize(size);
  return signature;
}

// The key's container opened under the AES provider, which knows SHA-2 where the older providers do not; none for a
// key that lives elsewhere (a card's own provider signs itself).
HCRYPTPROV AesProvider(PCCERT_CONTEXT context, DWORD& spec) {
  DWORD size = 0;
  if (!CertGetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) return 0;
  std::vector<BYTE> bytes(size);
  if (!CertGetCertificateContextProperty(context, CERT_KEY_PROV_INFO_PROP_ID, bytes.data(), &size)) return 0;
  const auto* info = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(bytes.data());
  if (info->dwProvType != PROV_RSA_FULL && info->dwProvType != PROV_RSA_AES) return 0;
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, info->pwszContainerName, nullptr, PROV_RSA_AES,
                            (info->dwFlags & CRYPT_MACHINE_KEYSET) | CRYPT_SILENT)) {
    return 0;
  }
  spec = info->dwKeySpec;
  return provider;
}

std::string SignCryptoApi(PCCERT_CONTEXT context, const PrivateKey& key, DigestAlgorithm algorithm,
                          std::string_view bytes) {
  const ALG_ID id = HashAlgorithmId(algorithm);
  if (!id) Unsupported(algorithm);
  DWORD spec = key.Spec();
  const HCRYPTPROV aes = AesProvider(context, spec);
  const HCRYPTPROV provider = aes ? aes : key.Provider();
  // The container holds the key as a signature key or as an exchange key, and the certificate's property may name
  // the other kind, or both at once (an import from a PFX under Wine records 3): the kind it names first, then
  // either, the first that the container holds.
  const DWORD named = spec == AT_SIGNATURE || spec == AT_KEYEXCHANGE ? spec : AT_KEYEXCHANGE;
  const DWORD kinds[] = {named, static_cast<DWORD>(named == AT_SIGNATURE ? AT_KEYEXCHANGE : AT_SIGNATURE)};
  spec = named;
  for (const DWORD kind : kinds) {
    HCRYPTKEY user_key = 0;
    if (!CryptGetUserKey(provider, kind, &user_key)) continue;
    CryptDestroyKey(user_key);
    spec = kind;
    break;
  }
  HCRYPTHASH hash = 0;
  std::string signature;
  DWORD size = 0;
  DWORD error = 0;
  if (!CryptCreateHash(provider, id, 0, 0, &hash)) {
    error = GetLastError();
  } else {
    if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0) ||
        !CryptSignHashW(hash, spec, nullptr, 0, nullptr, &size)) {
      error = GetLastError();
    } else {
      signature.resize(size);
      if (!CryptSignHashW(hash, spec, nullptr, 0, reinterpret_cast<BYTE*>(signature.data()), &size)) {
        error = GetLastError();
      }
    }
    CryptDestroyHash(hash);
  }
  if (aes) CryptReleaseContext(aes, 0);
  if (error == static_cast<DWORD>(NTE_BAD_ALGID)) Unsupported(algorithm);
  if (error) Fail("CryptSignHash", error);
  // CryptoAPI gives the least significant byte first. The length stays the modulus's.
  signature.resize(size);
  std::reverse(signature.begin(), signature.end());
  return signature;
}

class StoreCertificate : public Certificate {
 public:
  explicit StoreCertificate(PCCERT_CONTEXT context)
      : context_(context), der_(reinterpret_cast<const char*>(context->pbCertEncoded), context->cbCertEncoded) {}
  ~StoreCertificate() override { CertFreeCertificateContext(context_); }

  const std::string& Der() const override { return der_; }
  const void* NativeContext() const override { return context_; }

  PemCredentials ExportPem() const override {
    const std::string password = "tarvo";  // the PFX lives only in this call
    return OpenPfx(ExportPfx(password), password)->ExportPem();
  }

  std::string ExportPfx(std::string_view password) const override {
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr);
    if (!store) Fail("ExportCertStoreToPFXData: Falha Criando Store", GetLastError());
    CertAddCertificateContextToStore(store, context_, CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    CERT_CHAIN_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    if (CertGetCertificateChain(nullptr, context_, nullptr, nullptr, &parameters, 0, nullptr, &chain)) {
      if (chain->cChain > 0) {
        const CERT_SIMPLE_CHAIN* simple = chain->rgpChain[0];
        for (DWORD i = 1; i < simple->cElement; ++i) {
          CertAddCertificateContextToStore(store, simple->rgpElement[i]->pCertContext, CERT_STORE_ADD_REPLACE_EXISTING,
                                           nullptr);
        }
      }
      CertFreeCertificateChain(chain);
    }
    const std::wstring pass = Wide(password);
    CRYPT_DATA_BLOB blob{};
    const DWORD flags = EXPORT_PRIVATE_KEYS | REPORT_NOT_ABLE_TO_EXPORT_PRIVATE_KEY;
    std::string pfx;
    bool exported = PFXExportCertStoreEx(store, &blob, pass.c_str(), nullptr, flags);
    if (exported) {
      pfx.resize(blob.cbData);
      blob.pbData = reinterpret_cast<BYTE*>(pfx.data());
      exported = PFXExportCertStoreEx(store, &blob, pass.c_str(), nullptr, flags);
    }
    CertCloseStore(store, 0);
    if (!exported) {
      throw CertificateError(CertificateError::kKeyNotExportable, "Certificado não permite Exportar Chave Privada.",
                             GetLastError());
    }
    pfx.resize(blob.cbData);
    return pfx;
  }

  std::string Sign(DigestAlgorithm algorithm, std::string_view bytes) const override {
    const PrivateKey key(context_);
    return key.IsCng() ? SignCng(key, algorithm, bytes) : SignCryptoApi(context_, key, algorithm, bytes);
  }

  bool IsHardware() const override {
    const PrivateKey key(context_);
    if (key.IsCng()) {
      DWORD type = 0;
      DWORD size = 0;
      // A key whose kind cannot be read counts as hardware: nothing is tried on it that a card would refuse.
      if (NCryptGetProperty(key.Key(), NCRYPT_IMPL_TYPE_PROPERTY, reinterpret_cast<BYTE*>(&type), sizeof type, &size,
                            0) != ERROR_SUCCESS) {
        return true;
      }
      return type & NCRYPT_IMPL_HARDWARE_FLAG;
    }
    DWORD type = 0;
    DWORD size = sizeof type;
    if (!CryptGetProvParam(key.Provider(), PP_IMPTYPE, reinterpret_cast<BYTE*>(&type), &size, 0)) {
      const DWORD error = GetLastError();
      throw CertificateError(CertificateError::kOther, "GetCSPProviderParamDWord. Erro:" + HexCode(error), error);
    }
    return type & CRYPT_IMPL_HARDWARE;
  }

  std::uint32_t PresentPin(std::string_view pin) const override {
    const PrivateKey key(context_);
    if (key.IsCng()) {
      // CNG takes the PIN as UTF-16 with its terminator; an empty one clears it.
      const std::wstring wide = Wide(pin);
      const DWORD size = pin.empty() ? 0 : static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
      return static_cast<std::uint32_t>(NCryptSetProperty(
          key.Key(), NCRYPT_PIN_PROPERTY,
          pin.empty() ? nullptr : reinterpret_cast<BYTE*>(const_cast<wchar_t*>(wide.c_str())), size, 0));
    }
    const std::string text(pin);
    auto* value = pin.empty() ? nullptr : reinterpret_cast<BYTE*>(const_cast<char*>(text.c_str()));
    // A card without a PIN of its own for signatures refuses the first; the key-exchange PIN is presented all the
    // same, unless the card said that the PIN is wrong or blocked.
    if (!CryptSetProvParam(key.Provider(), PP_SIGNATURE_PIN, value, 0)) {
      const DWORD error = GetLastError();
      if (error == kWrongPin || error == kPinBlocked) return error;
    }
    if (!CryptSetProvParam(key.Provider(), PP_KEYEXCHANGE_PIN, value, 0)) return GetLastError();
    return 0;
  }

 private:
  PCCERT_CONTEXT context_;
  std::string der_;
};

}  // namespace

CertificatePtr WrapContext(PCCERT_CONTEXT context) { return std::make_shared<StoreCertificate>(context); }

}  // namespace tarvo::platform::windows
