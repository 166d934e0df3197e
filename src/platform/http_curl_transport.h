#pragma once

#include <memory>

#include "platform/http_transport.h"

namespace tarvo::platform {

// The libcurl transport, on both targets. Trusted roots are the system's, or those of SSL_CERT_FILE and SSL_CERT_DIR
// when they are set; on Windows the system's store is always added.
std::unique_ptr<HttpTransport> MakeCurlTransport(const HttpRequest& request);

}  // namespace tarvo::platform
