#include "platform/windows/crypt_api.h"

#include <cstdio>

namespace tarvo::platform::windows {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

std::string HexCode(DWORD code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

PrivateKey::PrivateKey(PCCERT_CONTEXT certificate) {
  if (!CryptAcquireCertificatePrivateKey(certificate, CRYPT_ACQUIRE_ALLOW_NCRYPT_KEY_FLAG, nullptr, &handle_, &spec_,
                                         &must_free_)) {
    const DWORD error = GetLastError();
    throw CertificateError(CertificateError::kNoPrivateKey,
                           "Falha em obter Provedor de Criptografia do Certificado. Erro: " + HexCode(error), error);
  }
}

PrivateKey::~PrivateKey() {
  if (!must_free_) return;
  if (IsCng()) {
    NCryptFreeObject(Key());
  } else {
    CryptReleaseContext(Provider(), 0);
  }
}

}  // namespace tarvo::platform::windows
