// The OpenSSL library context of our own, so that nothing we load changes the host's OpenSSL.
#pragma once

#include <memory>
#include <string>

#include <openssl/pkcs12.h>
#include <openssl/types.h>

#include "platform/digest.h"

namespace tarvo::platform {

// Holds the default and the legacy providers: the legacy one decrypts older PFX files (RC2, 3DES). Made on first use,
// lives until ReleaseCryptoContext.
OSSL_LIB_CTX* CryptoContext();
// Frees the context when the library is unloaded, once no object made in it is left.
void ReleaseCryptoContext();

// The EVP name of an algorithm, as fetched from CryptoContext().
const char* DigestName(DigestAlgorithm algorithm);

// OpenSSL's objects, freed by their own functions.
struct OpenSslFree {
  void operator()(BIO* p) const;
  void operator()(X509* p) const;
  void operator()(EVP_PKEY* p) const;
  void operator()(EVP_MD* p) const;
  void operator()(EVP_MD_CTX* p) const;
  void operator()(PKCS12* p) const;
};
template <class T>
using OpenSslPtr = std::unique_ptr<T, OpenSslFree>;

// The DER of a certificate.
std::string CertificateDer(X509* certificate);

}  // namespace tarvo::platform
