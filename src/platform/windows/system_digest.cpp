#include "platform/digest.h"
#include "platform/windows/crypt_api.h"

namespace tarvo::platform {
namespace {

ALG_ID AlgorithmId(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::kMd2:
      return CALG_MD2;
    case DigestAlgorithm::kMd4:
      return CALG_MD4;
    case DigestAlgorithm::kMd5:
      return CALG_MD5;
    case DigestAlgorithm::kSha1:
      return CALG_SHA1;
    case DigestAlgorithm::kSha256:
      return CALG_SHA_256;
    case DigestAlgorithm::kSha512:
      return CALG_SHA_512;
    case DigestAlgorithm::kRipemd160:
      break;
  }
  return 0;
}

}  // namespace

std::optional<std::string> SystemDigest(DigestAlgorithm algorithm, std::string_view bytes) {
  const ALG_ID id = AlgorithmId(algorithm);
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
