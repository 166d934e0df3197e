#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/security/certificate_data.h"
#include "framework/security/crypt_backend.h"
#include "framework/security/http_backend.h"
#include "framework/security/scrambled_password.h"
#include "framework/security/ssl_types.h"
#include "framework/security/xml_sign_backend.h"

namespace tarvo {

class TDFeSendThread;

// A serial number as it is compared: without blanks and in capitals.
std::string NormalizedSerial(std::string_view serial);

// Lets the host sign: a handler that changes ConteudoXML has signed it.
using TDFeSSLAntesDeAssinar = std::function<void(std::string& ConteudoXML, std::string_view docElement,
                                                 std::string_view infElement, std::string_view SignatureNode,
                                                 std::string_view SelectionNamespaces, std::string_view IdSignature)>;

// The one way to certificates, XML signatures, schema validation, hashes and HTTPS. It holds the settings and owns
// one back-end of each kind. Used from one thread. Failures are EZarqDFeException.
class TDFeSSL {
 public:
  TDFeSSL();
  TDFeSSL(const TDFeSSL&) = delete;
  TDFeSSL& operator=(const TDFeSSL&) = delete;
  // Waits for sends that were abandoned after their time-out.
  virtual ~TDFeSSL();

  // Every setting but AntesDeAssinar back to its default, and the three base back-ends, which do nothing.
  void Clear();

  TSSLType SSLType = LT_TLSv1_2;
  TSSLDgst SSLDgst = dgstSHA1;  // of new XML signatures
  TSSLStoreLocation StoreLocation = slCurrentUser;
  std::string StoreName = "My";
  std::string ProxyHost;
  std::string ProxyPort;
  std::string ProxyUser;
  std::string ProxyPass;
  int TimeOut = 5000;             // milliseconds
  bool TimeOutPorThread = false;  // send on a worker, and give up on it after TimeOut
  std::string NameSpaceURI;
  bool UseCertificateHTTP = true;  // present the certificate to servers
  TDFeSSLAntesDeAssinar AntesDeAssinar;

  // Back-ends. Another selection replaces the object; xsXmlSec is refused.
  TSSLCryptLib SSLCryptLib() const { return crypt_lib_; }
  TSSLHttpLib SSLHttpLib() const { return http_lib_; }
  TSSLXmlSignLib SSLXmlSignLib() const { return xml_sign_lib_; }
  void SetSSLCryptLib(TSSLCryptLib lib);
  void SetSSLHttpLib(TSSLHttpLib lib);
  void SetSSLXmlSignLib(TSSLXmlSignLib lib);
  TDFeSSLCryptClass& SSLCryptClass() { return *crypt_; }
  TDFeSSLHttpClass& SSLHttpClass() { return *http_; }
  TDFeSSLXmlSignClass& SSLXmlSignClass() { return *xml_sign_; }

  // The certificate's source. A new, non-empty value empties the other sources and unloads the certificate, except
  // that a file and an address stay together: the file is the address's local copy. Loading either leaves the bytes
  // in DadosPFX as the only source.
  const std::string& ArquivoPFX() const { return source_.file; }
  const std::string& DadosPFX() const { return source_.bytes; }
  const std::string& URLPFX() const { return source_.url; }
  const std::string& NumeroSerie() const { return source_.serial; }
  void SetArquivoPFX(std::string_view path);
  void SetDadosPFX(std::string_view bytes);
  void SetURLPFX(std::string_view url);
  void SetNumeroSerie(std::string_view serial);  // stored without blanks, in upper case
  // The SHA-256 of the bytes last read from a PFX file, by any back-end; empty before any. It outlives unloads and
  // back-end switches, so that a back-end that takes certificates from files only still knows DadosPFX for that
  // file's bytes.
  const std::string& DigestArquivoPFX() const { return file_digest_; }
  void SetDigestArquivoPFX(std::string digest) { file_digest_ = std::move(digest); }
  // The PFX's password or the token's PIN. Another one unloads the certificate.
  std::string Senha() const { return password_.Get(); }
  void SetSenha(std::string_view password);

  void CarregarCertificado() { crypt_->CarregarCertificado(); }
  void CarregarCertificadoSeNecessario() { crypt_->CarregarCertificadoSeNecessario(); }
  void DescarregarCertificado() { crypt_->DescarregarCertificado(); }
  // Asks the user, loads the choice and returns its serial number; empty when cancelled.
  std::string SelecionarCertificado();
  void LerCertificadosStore() { crypt_->LerCertificadosStore(); }
  // Replaces the loaded certificate by one without a key, given as Base64 DER.
  virtual bool CarregarCertificadoPublico(std::string_view DadosX509Base64);
  // Throws when both numbers are CNPJs and the document's is invalid or of another company than the certificate's.
  void ValidarCNPJCertificado(std::string_view CNPJDocumento);

  // These never load the certificate.
  bool CertificadoLido() const { return crypt_->CertificadoLido(); }
  const TDadosCertificado& DadosCertificado() const { return crypt_->DadosCertificado(); }
  const TListaCertificados& ListaCertificados() const { return crypt_->ListaCertificados(); }

  // These load it when needed.
  platform::CertificatePtr CertContextWinApi();
  std::string CertNumeroSerie() { return crypt_->CertNumeroSerie(); }
  DateTime CertDataVenc() { return crypt_->CertDataVenc(); }
  std::string CertCertificadora() { return crypt_->CertCertificadora(); }
  std::string CertIssuerName() { return crypt_->CertIssuerName(); }
  std::string CertSubjectName() { return crypt_->CertSubjectName(); }
  std::string CertRazaoSocial() { return crypt_->CertRazaoSocial(); }
  std::string CertCNPJ() { return crypt_->CertCNPJ(); }
  TSSLTipoCertificado CertTipo() { return crypt_->CertTipo(); }

  // Signs infElement, which is referred to by its IdAttr attribute ("Id" by default), and returns the document on one
  // line with the enveloped signature as the last child of docElement. SignatureNode is the XPath of the signature
  // and SelectionNamespaces declares its prefixes; IdSignature is written inside the Signature tag. A UTF-8
  // declaration is kept.
  std::string Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                      std::string_view SignatureNode = {}, std::string_view SelectionNamespaces = {},
                      std::string_view IdSignature = {}, std::string_view IdAttr = {});
  // Throws when the schema file is missing.
  bool Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro);
  // Whether infElement is signed by the certificate inside the signature, whose trust is not judged.
  bool VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro, std::string_view infElement,
                           std::string_view SignatureNode = {}, std::string_view SelectionNamespaces = {},
                           std::string_view IdSignature = {}, std::string_view IdAttr = {});

  // One request, by default of SOAP 1.2; returns the reply's bytes. Failures: see TDFeSSLHttpClass::Enviar.
  std::string Enviar(std::string_view ConteudoXML, std::string_view AURL, std::string_view ASoapAction,
                     std::string_view AMimeType = {}, std::string_view AAuthorizationHeader = {},
                     bool AValidateReturnCode = true);
  // Plain requests: the caller checks HTTPResultCode.
  void HTTPMethod(std::string_view AMethod, std::string_view AURL) { http_->HTTPMethod(AMethod, AURL); }
  std::string HTTPGet(std::string_view AURL);
  std::string HTTPPost(std::string_view ADataToSend, std::string_view AURL);
  int HTTPResultCode() const { return http_->HTTPResultCode; }
  int InternalErrorCode() const { return http_->InternalErrorCode; }

  // The digest or, with Assina, its RSA signature. Empty input is refused. Lines are hashed with CR LF after each.
  std::string CalcHash(std::string_view bytes, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                       bool Assina = false);
  std::string CalcHash(const std::vector<std::string>& lines, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                       bool Assina = false);
  std::string CalcHashArquivo(std::string_view NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                              bool Assina = false);
  // Whether the raw bytes of Hash contain the digest or, with Assinado, are the certificate's signature.
  bool ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado = false);
  bool ValidarHash(const std::vector<std::string>& lines, TSSLDgst Digest, std::string_view Hash,
                   bool Assinado = false);
  // RFC 2104, as raw bytes.
  std::string CalcHMAC(std::string_view BinaryString, std::string_view AKey, TSSLDgst Digest);

 private:
  struct CertificateSource {
    std::string file;
    std::string bytes;
    std::string url;
    std::string serial;
  };

  void ReplaceSource(CertificateSource source);
  std::string SendOnWorker(std::string_view xml, std::string_view url, std::string_view action, std::string_view mime,
                           std::string_view authorization, bool check_status);

  CertificateSource source_;
  std::string file_digest_;
  ScrambledPassword password_;
  TSSLCryptLib crypt_lib_ = cryNone;
  TSSLHttpLib http_lib_ = httpNone;
  TSSLXmlSignLib xml_sign_lib_ = xsNone;
  std::unique_ptr<TDFeSSLCryptClass> crypt_;
  std::unique_ptr<TDFeSSLHttpClass> http_;
  std::unique_ptr<TDFeSSLXmlSignClass> xml_sign_;
  std::shared_ptr<std::mutex> send_lock_ = std::make_shared<std::mutex>();
  std::vector<std::unique_ptr<TDFeSendThread>> abandoned_;  // they may still wait for the lock, or send
};

}  // namespace tarvo
