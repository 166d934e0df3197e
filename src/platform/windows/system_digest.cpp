#include "platform/digest.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform {
std::optional<std::string> SystemDigest(DigestAlgorithm algorithm, std::string_view bytes) {
  const ALG_ID id = windows::HashAlgorithmId(algorithm);
  if (!id) return std::nullopt;
  HCRYPTPROV provider = 0;
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) {
    const DWORD error = GetLastError();
    throw CertificateError(CertificateError::kOther, "CryptAcquireContext: " + windows::HexCode(error), error);
  }
  HCRYPTHASH hash = 0;
  std::optional<std::string> digest;
  if (CryptCreateHash(provider, id, 0, 0, &hash)) {
    BYTE value[128];
    DWORD size = sizeof value;
    if (CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0) &&
        CryptGetHashParam(hash, HP_HASHVAL, value, &size, 0)) {
      digest.emplace(reinterpret_cast<const char*>(value), size);
    }
    CryptDestroyHash(hash);
  }
  CryptReleaseContext(provider, 0);
  return digest;
}

}  // namespace tarvo::platform
