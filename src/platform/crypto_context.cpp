/*
 * Keeps one OpenSSL library context for the process, with its two providers, and helps to free
 * OpenSSL objects and to write a certificate as DER. CryptoContext makes the context under a lock
 * and hands out the same pointer until ReleaseCryptoContext frees it. The lock covers only making
 * and freeing, so callers must be done with the pointer before the release.
 */
#include "platform/crypto_context.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <mutex>

namespace tarvo::platform {

namespace {

std::mutex context_lock;
OSSL_LIB_CTX* context = nullptr;
OSSL_PROVIDER* providers[2] = {};

}  // namespace

OSSL_LIB_CTX* CryptoContext() {
  std::lock_guard lock(context_lock);
  // When creation fails the pointer stays null, and the next call tries again.
  if (!context) {
    context = OSSL_LIB_CTX_new();
    if (context) {
      // Loading any provider explicitly stops OpenSSL from adding the default one by itself, so it
      // is named here too.
      providers[0] = OSSL_PROVIDER_load(context, "default");
      providers[1] = OSSL_PROVIDER_load(context, "legacy");  // absent in some builds: older PFX files then fail
    }
  }
  return context;
}

void ReleaseCryptoContext() {
  std::lock_guard lock(context_lock);
  // The providers go first: freeing the context alone leaves part of what they hold.
  for (OSSL_PROVIDER*& provider : providers) {
    if (provider) OSSL_PROVIDER_unload(provider);
    provider = nullptr;
  }
  if (context) OSSL_LIB_CTX_free(context);
  // Null lets a later CryptoContext() start afresh.
  context = nullptr;
}

const char* DigestName(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::kMd2:
      return "MD2";
    case DigestAlgorithm::kMd4:
      return "MD4";
    case DigestAlgorithm::kMd5:
      return "MD5";
    case DigestAlgorithm::kRipemd160:
      return "RIPEMD160";
    case DigestAlgorithm::kSha1:
      return "SHA1";
    case DigestAlgorithm::kSha256:
      return "SHA256";
    case DigestAlgorithm::kSha512:
      return "SHA512";
  }
  return "SHA1";
}

// BIO_free_all frees a whole chain of BIOs, where BIO_free would free one.
void OpenSslFree::operator()(BIO* p) const { BIO_free_all(p); }
void OpenSslFree::operator()(X509* p) const { X509_free(p); }
void OpenSslFree::operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
void OpenSslFree::operator()(EVP_MD* p) const { EVP_MD_free(p); }
void OpenSslFree::operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
void OpenSslFree::operator()(PKCS12* p) const { PKCS12_free(p); }

std::string CertificateDer(X509* certificate) {
  unsigned char* bytes = nullptr;
  const int size = i2d_X509(certificate, &bytes);
  if (size <= 0) return {};
  std::string der(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  OPENSSL_free(bytes);
  return der;
}

}  // namespace tarvo::platform
