#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::platform {

enum class DigestAlgorithm { kMd2, kMd4, kMd5, kRipemd160, kSha1, kSha256, kSha512 };

// The raw digest computed by OpenSSL; nothing when it lacks the algorithm (MD2, in most builds).
std::optional<std::string> Digest(DigestAlgorithm algorithm, std::string_view bytes);

// The same from the system's own provider: CryptoAPI on Windows, OpenSSL elsewhere. Throws CertificateError when the
// provider fails.
std::optional<std::string> SystemDigest(DigestAlgorithm algorithm, std::string_view bytes);

// OpenSSL's version text, and its version as 0xMNN00PP0.
std::string OpenSslVersionText();
unsigned long OpenSslVersionNumber();

}  // namespace tarvo::platform
