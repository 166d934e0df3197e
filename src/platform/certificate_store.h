#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/certificate.h"

// Windows: the system stores, with keys reached through CryptoAPI or CNG.
// Linux: one store, "My", which is the folder of .pfx and .p12 files named by TARVO_DFE_CERT_STORE (by default
// tarvo-dfe/certificates in the user's configuration folder).
namespace tarvo::platform {

struct StoreAddress {
  std::string name = "My";
  bool local_machine = false;
};

struct StoreContents {
  std::vector<CertificatePtr> certificates;  // in store order
  std::vector<std::string> locked_files;     // files of the folder store that did not open
};

// The folder store's files are opened with `password`, else with TARVO_DFE_CERT_PASSWORD. Throws kStoreUnavailable.
StoreContents ReadStore(const StoreAddress& store, std::string_view password);

// Lets the user pick a certificate: null when cancelled, nothing at all where the system has no such dialog.
// Throws kStoreUnavailable.
std::optional<CertificatePtr> PickCertificate(const StoreAddress& store, std::string_view title, std::string_view text);

// Name and version of the library behind the store.
std::string StoreVersion();

}  // namespace tarvo::platform
