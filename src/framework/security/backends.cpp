/*
 * Turns each library selection into a new back-end object that the caller owns. The crypt
 * back-ends keep a reference to the facade passed in, so it has to outlive them.
 */
#include "framework/security/backends.h"

#include "framework/security/capicom_backend.h"
#include "framework/security/http_backends.h"
#include "framework/security/libxml2_backend.h"
#include "framework/security/msxml_backend.h"
#include "framework/security/openssl_backend.h"
#include "framework/security/wincrypt_backend.h"

namespace tarvo {

std::unique_ptr<TDFeSSLCryptClass> MakeCryptBackend(TSSLCryptLib lib, TDFeSSL& ssl) {
  switch (lib) {
    case cryOpenSSL:
      return std::make_unique<TDFeOpenSSL>(ssl);
    case cryCapicom:
      return std::make_unique<TDFeCapicom>(ssl);
    case cryWinCrypt:
      return std::make_unique<TDFeWinCrypt>(ssl);
    case cryNone:
      // cryNone, or a value outside the enumeration, leaves the switch and gets the base class, so
      // the caller has an object whose cryptographic operations throw instead of a null pointer.
      break;
  }
  return std::make_unique<TDFeSSLCryptClass>(ssl);
}

std::unique_ptr<TDFeSSLHttpClass> MakeHttpBackend(TSSLHttpLib lib, TDFeSSL& ssl) {
  switch (lib) {
    case httpWinINet:
    case httpWinHttp:
      return std::make_unique<TDFeHttpWinHttp>(ssl, lib);
    case httpOpenSSL:
      return std::make_unique<TDFeHttpOpenSSL>(ssl);
    case httpIndy:
      return std::make_unique<TDFeHttpIndy>(ssl);
    case httpNone:
      break;
  }
  return std::make_unique<TDFeSSLHttpClass>(ssl);
}

std::unique_ptr<TDFeSSLXmlSignClass> MakeXmlSignBackend(TSSLXmlSignLib lib, TDFeSSL& ssl) {
  switch (lib) {
    case xsXmlSec:
      // The only selection in these three factories that yields null, so the caller has to test
      // the pointer before using it.
      return nullptr;
    case xsMsXml:
      return std::make_unique<TDFeSSLXmlSignMsXml>(ssl);
    case xsMsXmlCapicom:
      return std::make_unique<TDFeSSLXmlSignMsXmlCapicom>(ssl);
    case xsLibXml2:
      return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
    case xsNone:
      break;
  }
  return std::make_unique<TDFeSSLXmlSignClass>(ssl);
}

}  // namespace tarvo
