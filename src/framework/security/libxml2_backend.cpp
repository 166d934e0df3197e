/*
 * Signs, validates and verifies XML on a libxml2 tree, with hashing and key work passed to the
 * facade through callbacks. Assinar resolves the reference on the parsed tree, drops an old
 * signature, appends a fresh template, lets FillSignature complete it and serializes the result.
 * Validar compiles the schema and reports at most one error. VerificarAssinatura has the facade
 * load the certificate found in the signature, so it leaves the facade with its certificate
 * unloaded on every way out, exceptions included.
 */
#include "framework/security/libxml2_backend.h"

#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "framework/security/base64.h"
#include "framework/security/schema_cache.h"
#include "framework/security/ssl.h"
#include "framework/security/xml_dsig.h"

namespace tarvo {
namespace {

using namespace xmldsig;

constexpr std::string_view kParseFailure = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";

// libxml2's last error after the text.
std::string Detail(std::string_view text, int code, const std::string& message) {
  // Code 0 with no message means there is nothing to add. Otherwise text "T", code 4 and message
  // "m" give "T --> 4 - m".
  if (code == 0 && message.empty()) return std::string(text);
  return std::string(text) + " --> " + std::to_string(code) + " - " + message;
}

std::string Detail(std::string_view text, const std::vector<SchemaError>& errors) {
  // Only the last error of the list is told.
  return errors.empty() ? std::string(text) : Detail(text, errors.back().code, errors.back().message);
}

}  // namespace

void TDFeSSLXmlSignLibXml2::VerificarValoresPadrao(std::string& SignatureNode, std::string& SelectionNamespaces) {
  SignatureNode = "Signature";
  SelectionNamespaces = kXmlDsigNamespace;
}

std::string TDFeSSLXmlSignLibXml2::Assinar(std::string_view ConteudoXML, std::string_view docElement,
                                           std::string_view infElement, std::string_view, std::string_view,
                                           std::string_view IdSignature, std::string_view IdAttr) {
  // Remembered because the declaration added below for parsing has to come off again at the end: a
  // caller whose text did not declare UTF-8 gets the result without a declaration.
  const bool utf8_declared = XmlEhUTF8(ConteudoXML);
  std::string xml = WithoutLineBreaks(
      utf8_declared ? std::string(ConteudoXML) : std::string(kUtf8Declaration) + RemoverDeclaracaoXML(ConteudoXML));
  // Taken from the text before parsing. An empty result is allowed: no element is then looked up
  // and FillSignature gets a null reference.
  const std::string uri = EncontrarURI(xml, docElement, IdAttr.empty() ? "Id" : IdAttr);

  ParseResult parsed = ParseXml(xml);
  if (!parsed.doc) throw EZarqDFeException(Detail(kParseFailure, parsed.code, parsed.message));
  xmlDoc* doc = parsed.doc.get();
  // The old signature goes before the new template is added, so the document does not end up with
  // both. It is unlinked first because xmlFreeNode does not take a node out of its parent's list.
  if (xmlNode* old = FindSignatureNode(doc, infElement)) {
    xmlUnlinkNode(old);
    xmlFreeNode(old);
  }
  xmlNode* referenced = nullptr;
  if (!uri.empty()) {
    referenced = ReferencedElement(doc, uri, IdAttr);
    if (!referenced) throw EZarqDFeException("Erro: Falha ao localizar o nó de Assinatura");
  }

  // Loading comes before DadosCertificado is read, since the certificate text for KeyInfo is taken
  // from the loaded data.
  ssl_.CarregarCertificadoSeNecessario();
  std::string certificate = ssl_.DadosCertificado().DERBase64;
  // When the loaded data has no DER text, it is encoded from the certificate of the Windows
  // context; if that is null too, FillSignature receives an empty certificate.
  if (certificate.empty()) {
    if (const platform::CertificatePtr context = ssl_.CertContextWinApi()) certificate = EncodeBase64(context->Der());
  }
  xmlNode* signature = AppendTemplate(doc, SignatureElement(uri, true, IdSignature, ssl_.SSLDgst), docElement);
  // The two callbacks differ in the last argument alone: false asks the facade for the digest,
  // true for the signature. Both ask for outBinary, the same form that the verifying callback
  // uses.
  FillSignature(
      doc, signature, referenced, certificate,
      [this](TSSLDgst digest, std::string_view bytes) { return ssl_.CalcHash(bytes, digest, outBinary, false); },
      [this](TSSLDgst digest, std::string_view bytes) { return ssl_.CalcHash(bytes, digest, outBinary, true); });

  std::string result = SerializeXml(doc, true);
  if (!utf8_declared) result = RemoverDeclaracaoXML(result);
  return WithoutLineBreaks(result);
}

bool TDFeSSLXmlSignLibXml2::Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro) {
  MsgErro.clear();
  ParseResult parsed = ParseXml(ConteudoXML);
  // A tree without a root element is refused like a failed parse, before the schema is looked at.
  if (!parsed.doc || !xmlDocGetRootElement(parsed.doc.get())) {
    MsgErro = Detail(kParseFailure, parsed.code, parsed.message);
    return false;
  }
  std::vector<SchemaError> errors;
  const std::shared_ptr<xmlSchema> schema = CompiledSchema(std::string(ArqSchema), errors);
  // A schema that does not compile is reported through MsgErro and false, not by an exception.
  if (!schema) {
    MsgErro = Detail("Erro: Schema inválido", errors);
    return false;
  }
  errors = ValidateDocument(schema.get(), parsed.doc.get());
  if (errors.empty()) return true;
  // Detail is called with an empty text here, so code 5 and message "m" give " --> 5 - m", leading
  // blank included.
  MsgErro = errors.back().message.empty() ? "Erro indefinido, ao validar o Documento com o Schema" : Detail("", errors);
  return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro,
                                                std::string_view infElement, std::string_view, std::string_view,
                                                std::string_view, std::string_view IdAttr) {
  MsgErro.clear();
  bool verified = false;
  try {
    ParseResult parsed = ParseXml(ConteudoXML);
    xmlDoc* doc = parsed.doc.get();
    xmlNode* signature = nullptr;
    if (!doc) {
      MsgErro = Detail(kParseFailure, parsed.code, parsed.message);
    } else if (!xmlDocGetRootElement(doc)) {
      MsgErro = "Erro: Falha ao localizar o nó Raiz";
    } else if (!(signature = FindSignatureNode(doc, infElement))) {
      MsgErro = "Erro: Falha ao localizar o nó de Assinatura";
    } else {
      // The first callback hashes; the second answers for the signature value, and its empty
      // optional says that the certificate did not load, which is different from a signature that
      // does not match.
      const Verification result = VerifySignature(
          doc, signature, infElement, IdAttr,
          [this](TSSLDgst digest, std::string_view bytes) { return ssl_.CalcHash(bytes, digest, outBinary, false); },
          [this](std::string_view certificate, TSSLDgst digest, std::string_view bytes,
                 std::string_view value) -> std::optional<bool> {
            // The signature's own certificate, and never ours in its place.
            if (!ssl_.CarregarCertificadoPublico(certificate)) return std::nullopt;
            return ssl_.ValidarHash(bytes, digest, value, true);
          });
      verified = result.outcome == Verification::kValid;
      if (result.outcome == Verification::kDigestMismatch) {
        MsgErro = "DigestValue não confere. Conteúdo de \"" + std::string(infElement) + "\" foi alterado";
      } else if (result.outcome != Verification::kBadSignature) {
        MsgErro = result.detail;
      }
    }
  } catch (...) {
    // The callback may have put the signature's certificate into the facade before the exception;
    // unloading here keeps later signing from finding it there.
    ssl_.DescarregarCertificado();
    throw;
  }
  ssl_.DescarregarCertificado();
  return verified;
}

}  // namespace tarvo
