// The back-end that each selection of the facade creates.
#pragma once

#include <memory>

#include "framework/security/crypt_backend.h"
#include "framework/security/http_backend.h"
#include "framework/security/ssl_types.h"
#include "framework/security/xml_sign_backend.h"

namespace tarvo {

std::unique_ptr<TDFeSSLCryptClass> MakeCryptBackend(TSSLCryptLib lib, TDFeSSL& ssl);
// httpWinINet and httpWinHttp make the same class, over the stack that the facade's SSLHttpLib names.
std::unique_ptr<TDFeSSLHttpClass> MakeHttpBackend(TSSLHttpLib lib, TDFeSSL& ssl);
// Nothing for xsXmlSec, which this build does not carry.
std::unique_ptr<TDFeSSLXmlSignClass> MakeXmlSignBackend(TSSLXmlSignLib lib, TDFeSSL& ssl);

}  // namespace tarvo
