/*
 * Keeps the settings and the certificate's source, and passes the work on to one back-end each for
 * cryptography, HTTP and XML signatures. The back-ends are built with a reference to this object,
 * so settings are put in place before a back-end that reads them. Changing the source or the
 * password unloads the certificate, and later calls load it again when they need it. Sends either
 * run on the caller's thread or on a worker with a deadline; both take the same send lock.
 */
#include "framework/security/ssl.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/validation/validator.h"
#include "foundation/xml/xml_text.h"
#include "framework/security/backends.h"
#include "framework/security/base64.h"
#include "framework/security/send_thread.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// outBinary passes the raw bytes through, which CalcHMAC depends on.
std::string Hashed(std::string raw, TSSLHashOutput output) {
  switch (output) {
    case outHexa:
      return AsciiToHex(raw);
    case outBase64:
      return EncodeBase64(raw);
    case outBinary:
      break;
  }
  return raw;
}

// The lines "a" and "b" become "a\r\nb\r\n", six bytes; the last line gets its CR LF too. An empty
// list gives empty text, which the hash methods refuse.
std::string LinesText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The schema file, found whatever the letter case of its name where the system tells cases apart; empty when there
// is none.
std::string SchemaFile(std::string_view path) {
  if (platform::FileExists(path)) return std::string(path);
  const std::filesystem::path native = platform::PathFromUtf8(path);
  const std::string folder = platform::PathToUtf8(native.parent_path());
  const std::string name = platform::PathToUtf8(native.filename());
  // The name is used below as a search pattern, so a wildcard in it could pick some other file.
  if (name.find_first_of("*?") != std::string::npos) return {};
  for (const platform::DirectoryEntry& entry : platform::ListDirectory(folder, name)) {
    const std::string found = platform::PathToUtf8(native.parent_path() / platform::PathFromUtf8(entry.name));
    if (platform::FileExists(found)) return found;
  }
  return {};
}

}  // namespace

// Only the blank character is dropped: "0a 1b" becomes "0A1B", while a tab would stay.
std::string NormalizedSerial(std::string_view serial) {
  std::string cleaned;
  for (char c : serial) {
    if (c != ' ') cleaned += AsciiUpper(c);
  }
  return cleaned;
}

TDFeSSL::TDFeSSL() { Clear(); }

TDFeSSL::~TDFeSSL() {
  // All are told to stop before any is waited for, so their endings overlap instead of adding up.
  for (auto& worker : abandoned_) worker->Abort();
  abandoned_.clear();  // each waits for its thread
  if (crypt_) crypt_->DescarregarCertificado();
}

// The send lock and the abandoned workers are left alone, so a send still running keeps holding
// back the next one.
void TDFeSSL::Clear() {
  source_ = {};
  file_digest_.clear();
  ProxyHost.clear();
  ProxyPort.clear();
  ProxyUser.clear();
  ProxyPass.clear();
  password_ = {};
  NameSpaceURI.clear();
  TimeOut = 5000;
  TimeOutPorThread = false;
  SSLType = LT_TLSv1_2;
  SSLDgst = dgstSHA1;
  StoreLocation = slCurrentUser;
  StoreName = "My";
  UseCertificateHTTP = true;
  crypt_lib_ = cryNone;
  http_lib_ = httpNone;
  xml_sign_lib_ = xsNone;
  crypt_.reset();
  crypt_ = MakeCryptBackend(cryNone, *this);
  http_ = MakeHttpBackend(httpNone, *this);
  xml_sign_ = MakeXmlSignBackend(xsNone, *this);
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib lib) {
  // Choosing the current library again does nothing, so a loaded certificate stays loaded.
  if (lib == crypt_lib_) return;
  crypt_.reset();  // each back-end unloads as it goes
  crypt_ = MakeCryptBackend(lib, *this);
  crypt_lib_ = lib;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib lib) {
  if (lib == http_lib_) return;
  http_lib_ = lib;  // before the back-end, which reads it to choose its stack
  http_ = MakeHttpBackend(lib, *this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib lib) {
  if (lib == xml_sign_lib_) return;
  // Built aside first, so a refused library leaves the old back-end and selection in place.
  std::unique_ptr<TDFeSSLXmlSignClass> made = MakeXmlSignBackend(lib, *this);
  if (!made) {
    throw EZarqDFeException(
        "Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}");
  }
  xml_sign_ = std::move(made);
  xml_sign_lib_ = lib;
}

// Replaces all four fields at once: those the caller does not name become empty, which is how one
// source displaces the others.
void TDFeSSL::ReplaceSource(CertificateSource source) {
  source_ = std::move(source);
  if (crypt_ && crypt_->CertificadoLido()) crypt_->DescarregarCertificado();
}

void TDFeSSL::SetArquivoPFX(std::string_view path) {
  if (path == source_.file) return;
  // Emptying a source clears that field alone; the other sources and a loaded certificate stay.
  if (path.empty()) {
    source_.file.clear();
    return;
  }
  // The address is carried over while bytes and serial number are dropped. SetURLPFX does the
  // reverse with the file, so the pair survives in whichever order the two are set.
  ReplaceSource({.file = std::string(path), .url = source_.url});
}

void TDFeSSL::SetDadosPFX(std::string_view bytes) {
  if (bytes == source_.bytes) return;
  if (bytes.empty()) {
    source_.bytes.clear();
    return;
  }
  ReplaceSource({.bytes = std::string(bytes)});
}

void TDFeSSL::SetURLPFX(std::string_view url) {
  if (url == source_.url) return;
  if (url.empty()) {
    source_.url.clear();
    return;
  }
  ReplaceSource({.file = source_.file, .url = std::string(url)});
}

void TDFeSSL::SetNumeroSerie(std::string_view serial) {
  if (serial == source_.serial) return;
  std::string cleaned = NormalizedSerial(serial);
  // A serial number made only of blanks counts as empty.
  if (cleaned.empty()) {
    source_.serial.clear();
    return;
  }
  ReplaceSource({.serial = std::move(cleaned)});
}

void TDFeSSL::SetSenha(std::string_view password) {
  // False means the same password again, so the certificate need not be loaded anew.
  if (!password_.Set(password)) return;
  if (crypt_ && crypt_->CertificadoLido()) crypt_->DescarregarCertificado();
}

std::string TDFeSSL::SelecionarCertificado() {
  std::string serial = crypt_->SelecionarCertificado();
  if (!serial.empty()) crypt_->CarregarCertificado();
  return serial;
}

bool TDFeSSL::CarregarCertificadoPublico(std::string_view DadosX509Base64) {
  // Unloading comes before the test for empty input, so an empty argument returns false and also
  // leaves no certificate loaded.
  crypt_->DescarregarCertificado();
  if (DadosX509Base64.empty()) return false;
  return crypt_->CarregarCertificadoPublico(DadosX509Base64);
}

platform::CertificatePtr TDFeSSL::CertContextWinApi() { return crypt_->CertContextWinApi(); }

// Returns without complaint unless both numbers have 14 digits, so a document or certificate with
// a CPF passes. CertCNPJ may load the certificate, and is asked only once the document's number
// has the right length.
void TDFeSSL::ValidarCNPJCertificado(std::string_view CNPJDocumento) {
  const std::string document = OnlyNumber(CNPJDocumento);
  if (document.size() != 14) return;
  const std::string certificate = OnlyNumber(CertCNPJ());
  if (certificate.size() != 14) return;
  if (const std::string error = validador::ValidarCNPJ(document); !error.empty()) {
    throw EZarqDFeException("Erro CNPJ Documento: " + error);
  }
  // The first eight digits name the company; the rest may differ, so a head office's certificate
  // serves its branches.
  if (document.compare(0, 8, certificate, 0, 8) != 0) {
    throw EZarqDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
  }
}

std::string TDFeSSL::Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                             std::string_view SignatureNode, std::string_view SelectionNamespaces,
                             std::string_view IdSignature, std::string_view IdAttr) {
  // Taken from the input before signing, because the back-end may drop or rewrite it. It stays
  // empty for text not declared as UTF-8, and the signed text is then returned as the back-end
  // made it.
  const std::string declaration = XmlEhUTF8(ConteudoXML) ? ObtemDeclaracaoXML(ConteudoXML) : std::string();
  if (AntesDeAssinar) {
    std::string copy(ConteudoXML);
    AntesDeAssinar(copy, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    // The handler works on a copy. Any change means it has signed, and its text is returned
    // untouched, without the declaration step below; no change lets the back-end sign.
    if (copy != ConteudoXML) return copy;
  }
  std::string signed_xml =
      xml_sign_->Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr);
  if (declaration.empty()) return signed_xml;
  const std::string own = ObtemDeclaracaoXML(signed_xml);
  // Three cases: a result without a declaration gets the original in front, one with a different
  // declaration has it replaced, and one with the same is left as it is.
  if (own.empty()) return declaration + signed_xml;
  if (own != declaration) signed_xml.replace(signed_xml.find(own), own.size(), declaration);
  return signed_xml;
}

bool TDFeSSL::Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro) {
  // Cleared before the checks, so a message from an earlier call does not survive even when this
  // one throws.
  MsgErro.clear();
  if (ArqSchema.empty()) throw EZarqDFeException("Arquivo de Schema não especificado");
  const std::string schema = SchemaFile(ArqSchema);
  if (schema.empty()) throw EZarqDFeException("Arquivo \r\n" + platform::DisplayPath(ArqSchema) + "\r\nNão encontrado");
  return xml_sign_->Validar(ConteudoXML, schema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro, std::string_view infElement,
                                  std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                  std::string_view IdSignature, std::string_view IdAttr) {
  MsgErro.clear();
  return xml_sign_->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                        IdSignature, IdAttr);
}

std::string TDFeSSL::Enviar(std::string_view ConteudoXML, std::string_view AURL, std::string_view ASoapAction,
                            std::string_view AMimeType, std::string_view AAuthorizationHeader,
                            bool AValidateReturnCode) {
  // Done on the caller's thread, before a worker's back-end is made and detached.
  if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
  const std::string_view mime = AMimeType.empty() ? "application/soap+xml; charset=utf-8" : AMimeType;
  if (TimeOutPorThread) {
    return SendOnWorker(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
  }
  // An abandoned worker may still hold this lock, so a direct send waits until that one has ended.
  std::lock_guard lock(*send_lock_);
  return http_->Enviar(ConteudoXML, AURL, ASoapAction, mime, AAuthorizationHeader, AValidateReturnCode);
}

std::string TDFeSSL::SendOnWorker(std::string_view xml, std::string_view url, std::string_view action,
                                  std::string_view mime, std::string_view authorization, bool check_status) {
  // Workers that have ended since the last send are done with.
  std::erase_if(abandoned_, [](const auto& worker) { return worker->WaitUntil(std::chrono::steady_clock::now()); });
  // Set before the worker starts, so waiting for the send lock uses up the same time: with TimeOut
  // at 5000 and 2000 ms spent waiting, about 3000 ms remain for the exchange. A negative TimeOut
  // counts as zero.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(TimeOut, 0));
  // A back-end for this send alone, so the worker never touches http_, which the caller may go on
  // using.
  std::unique_ptr<TDFeSSLHttpClass> http = MakeHttpBackend(http_lib_, *this);
  http->Detach();
  auto worker = std::make_unique<TDFeSendThread>(
      std::move(http), send_lock_,
      TDFeSendThread::Request{std::string(xml), std::string(url), std::string(action), std::string(mime),
                              std::string(authorization), check_status});
  if (!worker->WaitUntil(deadline)) {
    worker->Abort();
    // Destroying the worker here would join its thread and make the caller wait after all, so it
    // is kept until a later send finds it ended or the destructor waits for it.
    abandoned_.push_back(std::move(worker));
    throw EZarqDFeException("Timeout - Não foi possível obter a resposta do servidor");
  }
  // Copied before the throws below, so the caller can read the codes of a failed send. After a
  // time-out they are not copied, and http_ keeps what it had.
  http_->HTTPResultCode = worker->HTTPResultCode();
  http_->InternalErrorCode = worker->InternalErrorCode();
  if (!worker->ExceptMessage().empty()) {
    throw EZarqDFeException("Erro na thread de envio: " + worker->ExceptMessage());
  }
  // A send that ended without an error message but with an empty reply is reported in the same
  // words as a time-out.
  if (worker->Response().empty()) throw EZarqDFeException("Timeout - Não foi possível obter a resposta do servidor");
  return worker->Response();
}

// Like HTTPPost, this uses http_ directly: it takes no send lock, starts no worker and does not
// load the certificate first.
std::string TDFeSSL::HTTPGet(std::string_view AURL) {
  http_->Clear();
  http_->HTTPMethod("GET", AURL);
  return http_->DataResp;
}

std::string TDFeSSL::HTTPPost(std::string_view ADataToSend, std::string_view AURL) {
  http_->Clear();
  http_->DataReq = ADataToSend;
  http_->HTTPMethod("POST", AURL);
  return http_->DataResp;
}

std::string TDFeSSL::CalcHash(std::string_view bytes, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
  if (bytes.empty()) throw EZarqDFeException("Stream vazio");
  return Hashed(crypt_->CalcHash(bytes, Digest, Assina), ModoSaida);
}

std::string TDFeSSL::CalcHash(const std::vector<std::string>& lines, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina) {
  return CalcHash(LinesText(lines), Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHashArquivo(std::string_view NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                     bool Assina) {
  // A missing file gives "Stream inválido"; an existing but empty one gives "Stream vazio" from
  // CalcHash. The file is read into memory whole.
  if (!platform::FileExists(NomeArquivo)) throw EZarqDFeException("Stream inválido");
  return CalcHash(platform::ReadWholeFile(NomeArquivo), Digest, ModoSaida, Assina);
}

// Empty data or an empty hash throws instead of returning false, so false comes only from the
// back-end's comparison.
bool TDFeSSL::ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado) {
  if (bytes.empty()) throw EZarqDFeException("Stream vazio");
  if (Hash.empty()) throw EZarqDFeException("Hash vazio");
  return crypt_->ValidarHash(bytes, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::vector<std::string>& lines, TSSLDgst Digest, std::string_view Hash,
                          bool Assinado) {
  return ValidarHash(LinesText(lines), Digest, Hash, Assinado);
}

std::string TDFeSSL::CalcHMAC(std::string_view BinaryString, std::string_view AKey, TSSLDgst Digest) {
  constexpr size_t kBlock = 64;
  // A key longer than the block is replaced by its digest: 65 bytes become 20 under SHA-1. The
  // loop below relies on the key fitting the block.
  const std::string key = AKey.size() > kBlock ? CalcHash(AKey, Digest, outBinary) : std::string(AKey);
  std::string inner(kBlock, '\x36');
  std::string outer(kBlock, '\x5C');
  // Positions past the key's end keep the plain pad, as if the key were filled up with zeros. For
  // the key "k" (0x6B), inner starts with 0x5D and outer with 0x37, and the other 63 bytes of each
  // are unchanged.
  for (size_t i = 0; i < key.size(); ++i) {
    inner[i] = static_cast<char>(inner[i] ^ key[i]);
    outer[i] = static_cast<char>(outer[i] ^ key[i]);
  }
  // The inner digest must go in as raw bytes, since its hexadecimal text would give another
  // result. The 64-byte pad in front means an empty message is not refused as an empty stream.
  return CalcHash(outer + CalcHash(inner + std::string(BinaryString), Digest, outBinary), Digest, outBinary);
}

}  // namespace tarvo
