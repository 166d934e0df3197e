#pragma once

#include <string>

#include "framework/security/wincrypt_backend.h"

namespace tarvo {

// The CryptoAPI back-end as the CAPICOM library showed certificates: from a PFX file or the store only, without
// thumbprint, DER or the holder's CPF in the record, and without presenting a PIN. A file's bytes, which the facade
// keeps in its DadosPFX once loaded, load again from there (the facade keeps their digest, so this holds also for
// another CAPICOM back-end after a switch); other PFX bytes and addresses do not.
class TDFeCapicom : public TDFeWinCrypt {
 public:
  using TDFeWinCrypt::TDFeWinCrypt;

  std::string_view ClassName() const override { return "TDFeCapicom"; }
  void DescarregarCertificado() override;
  std::string SelecionarCertificado() override;

  // Whether the certificate came from one of CAPICOM's own sources; the signer that needs it checks this.
  bool TemCertificadoCapicom() const { return capicom_loaded_; }

 protected:
  void CarregarCertificadoDeArquivoPFX() override;
  void CarregarCertificadoDeDadosPFX() override;
  void CarregarCertificadoDeNumeroSerie() override;
  void LerInfoCertificadoCarregado() override;

 private:
  bool capicom_loaded_ = false;
};

}  // namespace tarvo
