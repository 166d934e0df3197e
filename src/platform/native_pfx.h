// The system's own handle of a certificate that was opened from a PFX.
#pragma once

#include <memory>
#include <string_view>

namespace tarvo::platform {

// Windows: imports the PFX into CryptoAPI and gives its PCCERT_CONTEXT for the certificate `der`, linked to its key;
// releasing the result frees the context and deletes the key container the import made. Elsewhere: null.
// Throws CertificateError.
std::shared_ptr<const void> ImportNativePfx(std::string_view pfx, std::string_view password, std::string_view der);

}  // namespace tarvo::platform
