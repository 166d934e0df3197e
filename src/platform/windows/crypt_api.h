// What the CryptoAPI files share: UTF-16 text, key handles and hexadecimal error codes.
#pragma once

#include <windows.h>
// wincrypt.h needs windows.h before it.
#include <ncrypt.h>
#include <wincrypt.h>

#include <string>
#include <string_view>

#include "platform/certificate.h"
#include "platform/code_page.h"
#include "platform/digest.h"

namespace tarvo::platform::windows {

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  return std::wstring(wide.begin(), wide.end());
}
// "0x80090016"
std::string HexCode(DWORD code);

// CryptoAPI's hash of a digest; 0 for one it lacks (RIPEMD-160).
ALG_ID HashAlgorithmId(DigestAlgorithm algorithm);

// The private key of a certificate, CryptoAPI's or CNG's, released when it goes.
class PrivateKey {
 public:
  // Throws kNoPrivateKey when it cannot be reached.
  explicit PrivateKey(PCCERT_CONTEXT certificate);
  PrivateKey(const PrivateKey&) = delete;
  PrivateKey& operator=(const PrivateKey&) = delete;
  ~PrivateKey();

  bool IsCng() const { return spec_ == CERT_NCRYPT_KEY_SPEC; }
  HCRYPTPROV Provider() const { return static_cast<HCRYPTPROV>(handle_); }
  NCRYPT_KEY_HANDLE Key() const { return static_cast<NCRYPT_KEY_HANDLE>(handle_); }
  DWORD Spec() const { return spec_; }

 private:
  HCRYPTPROV_OR_NCRYPT_KEY_HANDLE handle_ = 0;
  DWORD spec_ = 0;
  BOOL must_free_ = FALSE;
};

// The certificate of a system store or of a CryptoAPI import, with its key where the system keeps it.
CertificatePtr WrapContext(PCCERT_CONTEXT context);

}  // namespace tarvo::platform::windows
