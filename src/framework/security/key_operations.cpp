/*
 * Computes digests, signs and checks signatures with a certificate, and keeps nothing between
 * calls. HashOrSign and CheckHashOrSignature both split on a flag: plain digests go through
 * RawDigest and need no certificate, while signed work goes to the given certificate and throws
 * when it is null. A CertificateError raised while digesting or signing leaves as
 * EZarqDFeException, so callers there handle one type. VerifyByCarriedCertificate stands apart,
 * since it opens its certificate from the Base64 text it is given.
 */
#include "framework/security/key_operations.h"

#include "foundation/core/errors.h"
#include "framework/security/base64.h"

namespace tarvo {
namespace {

std::string RawDigest(DigestProvider provider, TSSLDgst digest, std::string_view bytes,
                      const std::string& unsupported) {
  std::optional<std::string> raw;
  try {
    raw = provider == DigestProvider::kSystem ? platform::SystemDigest(ToDigestAlgorithm(digest), bytes)
                                              : platform::Digest(ToDigestAlgorithm(digest), bytes);
  } catch (const platform::CertificateError& error) {
    throw EZarqDFeException(error.what());
  }
  // No value means that the provider has no such digest, which is kept apart from a
  // CertificateError: here the caller's text is thrown, there the platform's own.
  if (!raw) throw EZarqDFeException(unsupported);
  return *raw;
}

}  // namespace

platform::DigestAlgorithm ToDigestAlgorithm(TSSLDgst digest) {
  using platform::DigestAlgorithm;
  switch (digest) {
    case dgstMD2:
      return DigestAlgorithm::kMd2;
    case dgstMD4:
      return DigestAlgorithm::kMd4;
    case dgstMD5:
      return DigestAlgorithm::kMd5;
    case dgstRMD160:
      return DigestAlgorithm::kRipemd160;
    case dgstSHA:
    case dgstSHA1:
      return DigestAlgorithm::kSha1;
    case dgstSHA256:
      return DigestAlgorithm::kSha256;
    case dgstSHA512:
      return DigestAlgorithm::kSha512;
  }
  // A value outside the enumerators above ends here and counts as SHA-1.
  return DigestAlgorithm::kSha1;
}

std::string_view DigestValueName(TSSLDgst digest) {
  // The digest's numeric value is the index, so the names must stay in the order of the TSSLDgst
  // enumerators.
  static constexpr std::string_view kNames[] = {"dgstMD2", "dgstMD4",  "dgstMD5",    "dgstRMD160",
                                                "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
  return kNames[digest];
}

std::string HashOrSign(const platform::Certificate* certificate, DigestProvider provider, TSSLDgst digest,
                       std::string_view bytes, bool sign, const std::string& unsupported) {
  if (!sign) return RawDigest(provider, digest, bytes, unsupported);
  if (!certificate) throw EZarqDFeException("Certificado Digital não Carregado!");
  try {
    std::string signature = certificate->Sign(ToDigestAlgorithm(digest), bytes);
    if (signature.empty()) throw EZarqDFeException("A assinatura gerada está vazia");
    return signature;
  } catch (const platform::CertificateError& error) {
    // Only this kind takes the caller's text; other failures keep the platform's message.
    if (error.kind == platform::CertificateError::kUnsupportedDigest) throw EZarqDFeException(unsupported);
    throw EZarqDFeException(error.what());
  }
}

bool CheckHashOrSignature(const platform::Certificate* certificate, DigestProvider provider, TSSLDgst digest,
                          std::string_view bytes, std::string_view hash, bool signed_hash,
                          const std::string& unsupported) {
  if (!signed_hash) return hash.find(RawDigest(provider, digest, bytes, unsupported)) != std::string_view::npos;
  if (!certificate) throw EZarqDFeException("Certificado Digital não Carregado!");
  return platform::VerifySignature(*certificate, ToDigestAlgorithm(digest), bytes, hash);
}

std::optional<bool> VerifyByCarriedCertificate(std::string_view certificate, TSSLDgst digest, std::string_view bytes,
                                               std::string_view value) {
  const std::optional<std::string> der = DecodeBase64(certificate);
  // Text that is not Base64 and DER that does not open both end as null, so the caller gets
  // nothing rather than false, which is left to mean that the check itself failed.
  const platform::CertificatePtr loaded = der ? platform::OpenPublicCertificate(*der) : nullptr;
  if (!loaded) return std::nullopt;
  return platform::VerifySignature(*loaded, ToDigestAlgorithm(digest), bytes, value);
}

}  // namespace tarvo
