/*
 * Holds one certificate opened through OpenSSL and uses it for hashing, signing and checking. It
 * enters either from PFX data or, without a private key, from the Base64 text of a public
 * certificate, and each later load replaces it. Hashing and checking are passed to the shared key
 * operations, with a certificate loaded on demand only when a signature is involved.
 */
#include "framework/security/openssl_backend.h"

#include "foundation/core/errors.h"
#include "framework/security/base64.h"
#include "framework/security/key_operations.h"
#include "framework/security/ssl.h"

namespace tarvo {
namespace {

std::string DigestError(TSSLDgst digest) {
  // Indexed by the digest's numeric value, so the order must follow the TSSLDgst enumerators.
  static constexpr std::string_view kNames[] = {"md2", "md4", "md5", "rmd160", "sha", "sha1", "sha256", "sha512"};
  return "Erro ao carregar Digest: " + std::string(kNames[digest]);
}

}  // namespace

std::string TDFeOpenSSL::Versao() { return platform::OpenSslVersionText(); }

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX() {
  try {
    certificate_ = platform::OpenPfx(ssl_.DadosPFX(), ssl_.Senha());
  } catch (const platform::CertificateError&) {
    // Every failure to open the PFX gives this one message; the platform's own text is dropped.
    throw EZarqDFeException("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada");
  }
}

void TDFeOpenSSL::LerInfoCertificadoCarregado() {
  // Needs certificate_ set beforehand, as the data is read from its DER.
  if (!certificate_) throw EZarqDFeException("Certificado Digital não Carregado!");
  dados_ = ReadCertificateData(certificate_->Der(), platform::Notation::kOpenSsl);
  dados_.Tipo = tpcA1;
}

void TDFeOpenSSL::DescarregarCertificado() {
  certificate_.reset();
  TDFeSSLCryptClass::DescarregarCertificado();
}

platform::CertificatePtr TDFeOpenSSL::CertContextWinApi() {
  CarregarCertificadoSeNecessario();
  return certificate_;
}

std::string TDFeOpenSSL::CalcHash(std::string_view bytes, TSSLDgst Digest, bool Assina) {
  // A plain digest needs no certificate and so triggers no load. If certificate_ is still null
  // after loading, HashOrSign throws.
  if (Assina && !certificate_) CarregarCertificado();
  return HashOrSign(certificate_.get(), DigestProvider::kOpenSsl, Digest, bytes, Assina, DigestError(Digest));
}

bool TDFeOpenSSL::ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado) {
  // A certificate already held is used as it is, so after CarregarCertificadoPublico the check
  // runs against that public certificate.
  if (Assinado && !certificate_) CarregarCertificado();
  return CheckHashOrSignature(certificate_.get(), DigestProvider::kOpenSsl, Digest, bytes, Hash, Assinado,
                              DigestError(Digest));
}

bool TDFeOpenSSL::CarregarCertificadoPublico(std::string_view DadosX509Base64) {
  // Unloading first means that a failed decode or open leaves no certificate at all, and a later
  // check cannot fall back on the earlier one.
  DescarregarCertificado();
  const std::optional<std::string> der = DecodeBase64(DadosX509Base64);
  certificate_ = der ? platform::OpenPublicCertificate(*der) : nullptr;
  if (!certificate_) return false;
  dados_ = ReadCertificateData(certificate_->Der(), platform::Notation::kOpenSsl);
  dados_.Tipo = tpcA1;
  return true;
}

}  // namespace tarvo
