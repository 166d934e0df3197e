#pragma once

#include <curl/curl.h>

#include <memory>

#include "platform/http_transport.h"
#include "platform/tls_version.h"

namespace tarvo::platform {

// The libcurl transport, on both targets. Trusted roots are the system's, or those of SSL_CERT_FILE and SSL_CERT_DIR
// when they are set; on Windows the system's store is always added.
std::unique_ptr<HttpTransport> MakeCurlTransport(const HttpRequest& request);

// Makes any libcurl handle (HTTP, SMTP) verify the server's chain and host name against those same roots. Gives the
// first option that libcurl refused, or CURLE_OK.
CURLcode VerifyServerAgainstTrustedRoots(CURL* easy);
// The CURLOPT_SSLVERSION value for a TLS selection.
long CurlTlsVersion(TSSLType tls);

}  // namespace tarvo::platform
