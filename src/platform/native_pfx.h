// The system's own handle of a certificate whose key OpenSSL holds.
#pragma once

#include <memory>
#include <string_view>

namespace tarvo::platform {

// Windows: a PCCERT_CONTEXT of the certificate `der`, linked to a key container of its own that holds
// `private_key_blob` (a CryptoAPI PRIVATEKEYBLOB); releasing the result frees the context and deletes the container.
// Elsewhere: null. Throws CertificateError.
std::shared_ptr<const void> ImportNativeKey(std::string_view der, std::string_view private_key_blob);

}  // namespace tarvo::platform
