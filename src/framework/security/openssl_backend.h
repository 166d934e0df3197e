#pragma once

#include "framework/security/crypt_backend.h"
#include "platform/certificate.h"

namespace tarvo {

// Certificates of PFX bytes, files and addresses only, read and used by OpenSSL; every one counts as A1. There is no
// store, serial number or selection here.
class TDFeOpenSSL : public TDFeSSLCryptClass {
 public:
  explicit TDFeOpenSSL(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl) {}
  ~TDFeOpenSSL() override { certificate_.reset(); }

  std::string_view ClassName() const override { return "TDFeOpenSSL"; }
  std::string Versao() override;

  void DescarregarCertificado() override;
  bool CarregarCertificadoPublico(std::string_view DadosX509Base64) override;
  std::string CalcHash(std::string_view bytes, TSSLDgst Digest, bool Assina) override;
  bool ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado) override;
  // On Windows its context is a CryptoAPI import of the same PFX, made when first asked for.
  platform::CertificatePtr CertContextWinApi() override;

  const platform::CertificatePtr& Certificado() const { return certificate_; }

 protected:
  void CarregarCertificadoDeDadosPFX() override;
  void LerInfoCertificadoCarregado() override;

 private:
  platform::CertificatePtr certificate_;
};

}  // namespace tarvo
