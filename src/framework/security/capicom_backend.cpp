#include "framework/security/capicom_backend.h"

#include "foundation/core/errors.h"
#include "framework/security/ssl.h"
#include "platform/digest.h"

namespace tarvo {
namespace {

std::string Sha256(std::string_view bytes) {
  return platform::Digest(platform::DigestAlgorithm::kSha256, bytes).value_or(std::string());
}

}  // namespace

void TDFeCapicom::CarregarCertificadoDeArquivoPFX() {
  TDFeWinCrypt::CarregarCertificadoDeArquivoPFX();
  capicom_loaded_ = certificate_ != nullptr;
}

// Loading a file, by this back-end or another, moves its bytes into the facade's DadosPFX, so every later load (after
// a new password, an unload, a verification or a switch of back-end) comes this way: the same bytes are still that
// file.
void TDFeCapicom::CarregarCertificadoDeDadosPFX() {
  TDFeWinCrypt::CarregarCertificadoDeDadosPFX();
  const std::string& file_digest = ssl_.DigestArquivoPFX();
  capicom_loaded_ = certificate_ != nullptr && !file_digest.empty() && Sha256(ssl_.DadosPFX()) == file_digest;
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
