// What the certificate back-ends share once a certificate is open: digests, signatures and their checks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/security/ssl_types.h"
#include "platform/certificate.h"
#include "platform/digest.h"

namespace tarvo {

// dgstSHA is SHA-1.
platform::DigestAlgorithm ToDigestAlgorithm(TSSLDgst digest);
// "dgstRMD160"
std::string_view DigestValueName(TSSLDgst digest);

enum class DigestProvider { kOpenSsl, kSystem };

// The raw digest, or with `sign` the certificate's signature of it; with `sign` and no certificate, or a digest the
// provider lacks, throws EZarqDFeException with `unsupported`.
std::string HashOrSign(const platform::Certificate* certificate, DigestProvider provider, TSSLDgst digest,
                       std::string_view bytes, bool sign, const std::string& unsupported);

// Whether `hash` holds the raw digest, or with `signed_hash` is the certificate's signature.
bool CheckHashOrSignature(const platform::Certificate* certificate, DigestProvider provider, TSSLDgst digest,
                          std::string_view bytes, std::string_view hash, bool signed_hash,
                          const std::string& unsupported);

// Whether `value` is the signature of `bytes` by `certificate`, the Base64 DER certificate that an XML signature
// carries (its trust is not judged); nothing when that certificate does not read. The check of xmldsig's
// VerifySignature for every back-end.
std::optional<bool> VerifyByCarriedCertificate(std::string_view certificate, TSSLDgst digest, std::string_view bytes,
                                               std::string_view value);

}  // namespace tarvo
