#pragma once

#include <string>

#include "foundation/core/errors.h"
#include "framework/security/crypt_backend.h"
#include "platform/certificate.h"
#include "platform/certificate_store.h"

namespace tarvo {

// Certificates of the system's store, found by serial number, or of PFX bytes; hashes by the system's provider and
// signs with the key where the system keeps it. A smart card's PIN is presented once per certificate and process.
class TDFeWinCrypt : public TDFeSSLCryptClass {
 public:
  explicit TDFeWinCrypt(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl) {}
  ~TDFeWinCrypt() override { Unload(); }

  std::string_view ClassName() const override { return "TDFeWinCrypt"; }
  std::string Versao() override;

  void DescarregarCertificado() override;
  bool CarregarCertificadoPublico(std::string_view DadosX509Base64) override;
  std::string SelecionarCertificado() override;
  void LerCertificadosStore() override;
  std::string CalcHash(std::string_view bytes, TSSLDgst Digest, bool Assina) override;
  bool ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado) override;
  platform::CertificatePtr CertContextWinApi() override;
  std::string CertPFXData() override;

  // The loaded certificate; null when none is.
  const platform::CertificatePtr& Certificado() const { return certificate_; }

 protected:
  void CarregarCertificadoDeDadosPFX() override;
  void CarregarCertificadoDeNumeroSerie() override;
  void LerInfoCertificadoCarregado() override;

  // The record of a store's certificate, which needs no key.
  void FillRecord(TDadosCertificado& record, const platform::Certificate& certificate, TaxIdSearch search) const;
  static platform::CertificatePtr FindInStore(const platform::StoreContents& store, const std::string& serial);
  // Throws the back-end's text for a store that does not open.
  platform::StoreContents ReadConfiguredStore() const;
  EZarqDFeException StoreError() const;
  // The selection dialog's choice, loaded; empty when cancelled.
  std::string SelectFromStore(std::string_view title, std::string_view text);

  platform::CertificatePtr certificate_;

 private:
  void Unload();
  void PresentPin();

  std::string pfx_data_;
};

}  // namespace tarvo
