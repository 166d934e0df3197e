#include "framework/security/capicom_backend.h"

#include "foundation/core/errors.h"

namespace tarvo {

void TDFeCapicom::CarregarCertificadoDeArquivoPFX() {
  TDFeWinCrypt::CarregarCertificadoDeArquivoPFX();
  capicom_loaded_ = certificate_ != nullptr;
}

void TDFeCapicom::CarregarCertificadoDeNumeroSerie() {
  TDFeWinCrypt::CarregarCertificadoDeNumeroSerie();
  capicom_loaded_ = true;
}

// PFX bytes and addresses reach CryptoAPI, but no CAPICOM certificate comes of them.
void TDFeCapicom::LerInfoCertificadoCarregado() {
  if (!certificate_ || !capicom_loaded_) throw EZarqDFeException("Certificado Digital não Carregado!");
  FillRecord(dados_, *certificate_, TaxIdSearch::kCnpjOnly);
  dados_.ThumbPrint.clear();
  dados_.DERBase64.clear();
  try {
    dados_.Tipo = certificate_->IsHardware() ? tpcA3 : tpcA1;
  } catch (const platform::CertificateError&) {
    dados_.Tipo = tpcDesconhecido;
  }
}

void TDFeCapicom::DescarregarCertificado() {
  TDFeWinCrypt::DescarregarCertificado();
  capicom_loaded_ = false;
}

std::string TDFeCapicom::SelecionarCertificado() {
  const std::string serial = SelectFromStore("Certificado(s) Digital(is) disponível(is)",
                                             "Selecione o Certificado Digital para uso no aplicativo");
  return serial.empty() ? serial : dados_.NumeroSerie;
}

}  // namespace tarvo
