/*
 * Hashes bytes with an algorithm fetched from the library context that CryptoContext gives, and
 * returns nothing when the fetch or the hashing fails.
 */
#include "platform/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "platform/crypto_context.h"

namespace tarvo::platform {

std::optional<std::string> Digest(DigestAlgorithm algorithm, std::string_view bytes) {
  OpenSslPtr<EVP_MD> md(EVP_MD_fetch(CryptoContext(), DigestName(algorithm), nullptr));
  if (!md) return std::nullopt;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), out, &size, md.get(), nullptr)) return std::nullopt;
  // The size is passed because a raw digest may hold zero bytes.
  return std::string(reinterpret_cast<const char*>(out), size);
}

std::string OpenSslVersionText() { return OpenSSL_version(OPENSSL_VERSION); }

unsigned long OpenSslVersionNumber() { return OpenSSL_version_num(); }

}  // namespace tarvo::platform
