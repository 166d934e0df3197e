#include "platform/windows/crypt_api.h"

#include <cstdio>

namespace tarvo::platform::windows {

std::string HexCode(DWORD code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

ALG_ID HashAlgorithmId(DigestAlgorithm algorithm) {
  switch (algorithm) {
    case DigestAlgorithm::kMd2:
      return CALG_MD2;
    case DigestAlgorithm::kMd4:
      return CALG_MD4;
    case DigestAlgorithm::kMd5:
      return CALG_MD5;
    case DigestAlgorithm::kSha1:
      return CALG_SHA1;
    case DigestAlgorithm::kSha256:
      return CALG_SHA_256;
    case DigestAlgorithm::kSha512:
      return CALG_SHA_512;
    case DigestAlgorithm::kRipemd160:
      break;
  }
  return 0;
}

namespace {

std::string ProviderMessage(DWORD error) {
  switch (error) {
    case 0x80090019:
      return "Provedor de Criptografia não encontrado. Verifique a configuração do Certificado";
    case 0x80090016:
      return "O recipiente da chave não pôde ser aberto";
    case 0x8009001A:
      return "Estrutura de Chave obtida no Provedor de Criptografia está corrompida";
    default:
      return "Falha em obter Provedor de Criptografia do Certificado. Erro: " + HexCode(error).substr(2);
  }
}

}  // namespace

PrivateKey::PrivateKey(PCCERT_CONTEXT certificate) {
  if (!CryptAcquireCertificatePrivateKey(certificate, CRYPT_ACQUIRE_ALLOW_NCRYPT_KEY_FLAG, nullptr, &handle_, &spec_,
                                         &must_free_)) {
    const DWORD error = GetLastError();
    throw CertificateError(CertificateError::kNoPrivateKey, ProviderMessage(error), error);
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
