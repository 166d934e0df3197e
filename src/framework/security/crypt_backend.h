#pragma once

#include <string>
#include <string_view>

#include "framework/security/certificate_data.h"
#include "platform/certificate.h"

namespace tarvo {

class TDFeSSL;

// Base of the certificate back-ends, and the back-end of cryNone. It decides which of the facade's sources is loaded
// and fetches PFX files and downloads; whatever needs cryptography fails here, naming the operation and the class.
// Every failure is an EZarqDFeException.
class TDFeSSLCryptClass {
 public:
  explicit TDFeSSLCryptClass(TDFeSSL& ssl) : ssl_(ssl) {}
  TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
  TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;
  virtual ~TDFeSSLCryptClass() = default;

  virtual std::string_view ClassName() const { return "TDFeSSLCryptClass"; }
  virtual std::string Versao() { return {}; }

  // Loads from the first source set: URLPFX, DadosPFX, ArquivoPFX, NumeroSerie. A failure leaves nothing loaded.
  void CarregarCertificado();
  void CarregarCertificadoSeNecessario();
  void CarregarCertificadoSeVazio();
  virtual void DescarregarCertificado();
  // Takes a certificate without its key, as Base64 DER, for ValidarHash. CertificadoLido stays false.
  virtual bool CarregarCertificadoPublico(std::string_view DadosX509Base64);
  virtual std::string SelecionarCertificado();
  virtual void LerCertificadosStore();
  virtual void Clear();

  // The raw digest or, with Assina, the RSA signature.
  virtual std::string CalcHash(std::string_view bytes, TSSLDgst Digest, bool Assina);
  // Whether Hash contains the raw digest or, with Assinado, is the signature.
  virtual bool ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado);

  // These never load.
  bool CertificadoLido() const { return certificado_lido_; }
  const TDadosCertificado& DadosCertificado() const { return dados_; }
  const TListaCertificados& ListaCertificados() const { return lista_; }

  // These load the certificate when needed.
  virtual platform::CertificatePtr CertContextWinApi() { return nullptr; }
  virtual std::string CertPFXData();
  std::string CertNumeroSerie() { return LoadedData().NumeroSerie; }
  std::string CertIssuerName() { return LoadedData().IssuerName(); }
  std::string CertCertificadora() { return LoadedData().Certificadora; }
  DateTime CertDataVenc() { return LoadedData().DataVenc; }
  std::string CertSubjectName() { return LoadedData().SubjectName(); }
  std::string CertRazaoSocial() { return LoadedData().RazaoSocial; }
  std::string CertCNPJ() { return LoadedData().CNPJ; }
  TSSLTipoCertificado CertTipo() { return LoadedData().Tipo; }

 protected:
  // Moves the file's bytes into the facade's DadosPFX and loads them.
  virtual void CarregarCertificadoDeArquivoPFX();
  // ArquivoPFX, when set, is the local copy: it serves until 15 days before its end, and then is renewed once a day.
  virtual void CarregarCertificadoDeURLPFX();
  virtual void CarregarCertificadoDeDadosPFX();
  virtual void CarregarCertificadoDeNumeroSerie();
  virtual void LerInfoCertificadoCarregado() {}

  [[noreturn]] void Unsupported(std::string_view operation) const;

  TDFeSSL& ssl_;
  TDadosCertificado dados_;
  TListaCertificados lista_;
  bool certificado_lido_ = false;

 private:
  const TDadosCertificado& LoadedData();
  std::string DownloadPfx(const std::string& url);
  void LoadDownloadedPfx(const std::string& pfx, const std::string& url, const std::string& expected_cnpj);
};

}  // namespace tarvo
