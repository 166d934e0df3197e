/*
 * Signs, validates and verifies XML with the signature node chosen by an XPath expression and a
 * list of namespace declarations. Both Assinar variants run through Sign, which makes sure that a
 * Signature element exists, selects it, fills it with the key from CertContextWinApi, writes
 * KeyInfo and hands the text to AjustarXMLAssinado. Verifying works from the document alone: it
 * hashes locally and uses the certificate inside the signature, so the facade's loaded certificate
 * is neither used nor changed. Path and namespaces pass through VerificarValoresPadrao first in
 * both directions.
 */
#include "framework/security/msxml_backend.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>

#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "framework/security/base64.h"
#include "framework/security/capicom_backend.h"
#include "framework/security/key_operations.h"
#include "framework/security/schema_cache.h"
#include "framework/security/ssl.h"
#include "framework/security/xml_dsig.h"

namespace tarvo {
namespace {

using namespace xmldsig;

// Sign also compares against this exact text to decide whether an existing signature may be
// reused, so an equivalent path written differently does not count as the default.
const std::string kDefaultNode = ".//ds:Signature";
const std::string kDefaultNamespaces = "xmlns:ds=\"" + std::string(kXmlDsigNamespace) + "\"";
const std::string kCertificatePath = ".//ds:KeyInfo/ds:X509Data/ds:X509Certificate";

// The first node of the path, from `start` (the document when null), with the prefixes that `declarations`
// (xmlns:p="uri" ...) give.
xmlNode* SelectNode(xmlDoc* doc, xmlNode* start, const std::string& path, std::string_view declarations) {
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  if (!context) return nullptr;
  // Each round reads one declaration. For xmlns:a="u" at 0, the equals sign is at 7 and the quote
  // at 8, so the prefix is the 1 character from 6 and the URI the 1 character from 9. The search
  // then goes on from at + 6.
  for (size_t at = declarations.find("xmlns:"); at != std::string_view::npos;
       at = declarations.find("xmlns:", at + 6)) {
    const size_t equals = declarations.find('=', at);
    const size_t open = declarations.find_first_of("\"'", equals);
    // Checking after both searches is enough, because a search that starts at npos finds nothing.
    // A malformed declaration ends the loop, and the prefixes registered before it stay in force.
    if (equals == std::string_view::npos || open == std::string_view::npos) break;
    const size_t close = declarations.find(declarations[open], open + 1);
    if (close == std::string_view::npos) break;
    // Copied into strings because libxml2 wants zero-terminated text, which a piece of a
    // string_view is not.
    const std::string prefix(declarations.substr(at + 6, equals - at - 6));
    const std::string uri(declarations.substr(open + 1, close - open - 1));
    xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar*>(prefix.c_str()),
                       reinterpret_cast<const xmlChar*>(uri.c_str()));
  }
  // The context node decides what a path beginning with ".//" covers: the whole document, root
  // included, or just what lies below `start`.
  context->node = start ? start : reinterpret_cast<xmlNode*>(doc);
  xmlNode* found = nullptr;
  if (xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context)) {
    // An element found here belongs to the document, so it stays valid after the result and the
    // context are freed, for as long as the document lives.
    if (result->nodesetval && result->nodesetval->nodeNr > 0) found = result->nodesetval->nodeTab[0];
    xmlXPathFreeObject(result);
  }
  xmlXPathFreeContext(context);
  // A path that hits an attribute or a text counts as not found, so callers can rely on getting an
  // element.
  return found && found->type == XML_ELEMENT_NODE ? found : nullptr;
}

// The certificate goes into KeyInfo as the signer writes it; AjustarXMLAssinado then settles its final form.
void WriteKeyInfo(xmlNode* signature, std::string_view certificate) {
  // Called after signing, which works because SignatureValue covers SignedInfo and KeyInfo lies
  // outside it. Without a KeyInfo nothing is written; missing X509Data and X509Certificate are
  // created in their parent's namespace, and an existing certificate text is replaced.
  xmlNode* key_info = LookUpNode(signature, "KeyInfo", kXmlDsigNamespace);
  if (!key_info) return;
  xmlNode* data = LookUpNode(key_info, "X509Data", kXmlDsigNamespace);
  if (!data) data = xmlNewChild(key_info, key_info->ns, reinterpret_cast<const xmlChar*>("X509Data"), nullptr);
  xmlNode* value = LookUpNode(data, "X509Certificate", kXmlDsigNamespace);
  if (!value) value = xmlNewChild(data, data->ns, reinterpret_cast<const xmlChar*>("X509Certificate"), nullptr);
  SetNodeText(value, certificate);
}

std::string Digest(TSSLDgst digest, std::string_view bytes) {
  // The null certificate is fine here, since HashOrSign looks at it only when asked to sign.
  return HashOrSign(nullptr, DigestProvider::kOpenSsl, digest, bytes, false,
                    "Digest " + std::string(DigestValueName(digest)) + " não suportado");
}

}  // namespace

void TDFeSSLXmlSignMsXml::VerificarValoresPadrao(std::string& SignatureNode, std::string& SelectionNamespaces) {
  if (SignatureNode.empty()) SignatureNode = kDefaultNode;
  if (SelectionNamespaces.empty()) {
    // The ds declaration is needed even when the caller's path uses another prefix, because
    // kCertificatePath is evaluated with the same list. Given xmlns:a="u", the result is the ds
    // declaration, a blank and xmlns:a="u".
    SelectionNamespaces = kDefaultNamespaces;
  } else if (SelectionNamespaces.compare(0, kDefaultNamespaces.size(), kDefaultNamespaces) != 0) {
    SelectionNamespaces = kDefaultNamespaces + " " + SelectionNamespaces;
  }
}

std::string TDFeSSLXmlSignMsXml::Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view,
                                         std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                         std::string_view IdSignature, std::string_view IdAttr) {
  // The final true makes Sign pass the loaded certificate's DER text to AjustarXMLAssinado.
  static constexpr Variant kVariant{"Erro ao encontrar nó para Assinatura",
                                    "Falha ao obter a Chave Privada do Certificado para Assinatura.", true};
  return Sign(kVariant, ConteudoXML, docElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr);
}

std::string TDFeSSLXmlSignMsXmlCapicom::Assinar(std::string_view ConteudoXML, std::string_view docElement,
                                                std::string_view, std::string_view SignatureNode,
                                                std::string_view SelectionNamespaces, std::string_view IdSignature,
                                                std::string_view IdAttr) {
  // Checked before anything is loaded or parsed, so a wrong back-end shows up as a configuration
  // error and not as a missing key later.
  if (!dynamic_cast<TDFeCapicom*>(&ssl_.SSLCryptClass())) {
    throw EZarqDFeException("Erro de configuração. SSLCryptClass não é TDFeCapicom");
  }
  // With false, AjustarXMLAssinado gets an empty certificate text.
  static constexpr Variant kVariant{"É preciso carregar o template antes de assinar.", "Erro ao criar a chave do CSP.",
                                    false};
  return Sign(kVariant, ConteudoXML, docElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr);
}

std::string TDFeSSLXmlSignMsXml::Sign(const Variant& variant, std::string_view ConteudoXML, std::string_view docElement,
                                      std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                      std::string_view IdSignature, std::string_view IdAttr) {
  // The certificate is loaded first because both the key and, in one variant, the DER text are
  // taken from the facade further down.
  ssl_.CarregarCertificadoSeNecessario();
  std::string node(SignatureNode);
  std::string namespaces(SelectionNamespaces);
  VerificarValoresPadrao(node, namespaces);

  // Line breaks go before the template is added and anything is hashed, so the digest is taken
  // over the text without them.
  std::string xml = WithoutLineBreaks(ConteudoXML);
  // A document already signed at the usual place is signed again in place.
  if (!(XmlEstaAssinado(xml) && node == kDefaultNode))
    xml = AdicionarSignatureElement(xml, false, docElement, IdSignature, IdAttr);

  ParseResult parsed = ParseXml(xml);
  if (!parsed.doc) throw EZarqDFeException("Não foi possível carregar XML\r\n" + xml);
  xmlDoc* doc = parsed.doc.get();
  xmlNode* signature = SelectNode(doc, nullptr, node, namespaces);
  // Reached when a caller's own path or prefix does not match the signature element in the
  // document.
  if (!signature) throw EZarqDFeException(std::string(variant.no_signature_node));

  const platform::CertificatePtr key = ssl_.CertContextWinApi();
  if (!key) throw EZarqDFeException(std::string(variant.no_key));
  xmlNode* reference = LookUpNode(signature, "Reference", kXmlDsigNamespace);
  // The URI is read from the Reference in the tree and not worked out anew, so a signature that is
  // reused keeps pointing at its own element. No Reference, or an empty URI, leaves `referenced`
  // null.
  const std::string uri = reference ? Attribute(reference, "URI") : std::string();
  xmlNode* referenced = nullptr;
  if (!uri.empty()) {
    // "#A1" is looked up as "A1", and a URI without the sign as it stands. The check for an empty
    // URI above is what makes front() valid.
    referenced = ReferencedElement(doc, std::string_view(uri).substr(uri.front() == '#' ? 1 : 0), IdAttr);
    if (!referenced) throw EZarqDFeException(std::string(variant.no_signature_node));
  }
  try {
    // The certificate argument stays empty because WriteKeyInfo puts it in afterwards. Digests
    // come from the local Digest, and the signature straight from the key, not through the
    // facade's CalcHash.
    FillSignature(
        doc, signature, referenced, {}, [](TSSLDgst digest, std::string_view bytes) { return Digest(digest, bytes); },
        [&key](TSSLDgst digest, std::string_view bytes) { return key->Sign(ToDigestAlgorithm(digest), bytes); });
  } catch (const platform::CertificateError& error) {
    throw EZarqDFeException("Assinatura Falhou. " + std::string(error.what()));
  }
  WriteKeyInfo(signature, EncodeBase64(key->Der()));
  return AjustarXMLAssinado(SerializeXml(doc, false),
                            variant.certificate_text ? ssl_.DadosCertificado().DERBase64 : std::string());
}

bool TDFeSSLXmlSignMsXml::Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro) {
  MsgErro.clear();
  ParseResult parsed = ParseXml(ConteudoXML);
  // The parser's code, line and column go into the text, so the caller can point at the place in
  // the input.
  if (!parsed.doc) {
    MsgErro = "Não foi possível carregar o arquivo.\r\nErr: " + std::to_string(parsed.code) +
              ", Lin: " + std::to_string(parsed.line) + ", Pos: " + std::to_string(parsed.column) + " - " +
              parsed.message;
    return false;
  }
  std::vector<SchemaError> errors;
  const std::shared_ptr<xmlSchema> schema = CompiledSchema(std::string(ArqSchema), errors);
  // Unlike a document that fails validation, an unusable schema throws; false is left for problems
  // of the document.
  if (!schema) {
    throw EZarqDFeException("Schema inválido: " + std::string(ArqSchema) +
                            (errors.empty() ? std::string() : "\r\n" + errors.back().message));
  }
  errors = ValidateDocument(schema.get(), parsed.doc.get());
  // All errors are kept, joined by line breaks: "a" and "b" become "a\r\nb".
  for (const SchemaError& error : errors) MsgErro += (MsgErro.empty() ? "" : "\r\n") + error.message;
  return errors.empty();
}

bool TDFeSSLXmlSignMsXml::VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro,
                                              std::string_view infElement, std::string_view SignatureNode,
                                              std::string_view SelectionNamespaces, std::string_view,
                                              std::string_view IdAttr) {
  MsgErro.clear();
  std::string node(SignatureNode);
  std::string namespaces(SelectionNamespaces);
  VerificarValoresPadrao(node, namespaces);
  ParseResult parsed = ParseXml(ConteudoXML);
  if (!parsed.doc) {
    MsgErro = "Não foi possível carregar o arquivo.";
    return false;
  }
  xmlDoc* doc = parsed.doc.get();
  xmlNode* signature = SelectNode(doc, nullptr, node, namespaces);
  if (!signature) {
    MsgErro = "Não foi possível ler o nó de Assinatura (" + node + ")";
    return false;
  }
  // Looked up from the signature node, so a certificate elsewhere in the document does not satisfy
  // the check.
  if (!SelectNode(doc, signature, kCertificatePath, namespaces)) {
    MsgErro = "Erro ao ler <X509Data> da Assinatura";
    return false;
  }
  const Verification result = VerifySignature(
      doc, signature, infElement, IdAttr, [](TSSLDgst digest, std::string_view bytes) { return Digest(digest, bytes); },
      VerifyByCarriedCertificate);
  // The outcomes fill MsgErro differently: a bad signature leaves it empty, a missing certificate
  // passes on the bare detail, and the rest, a digest mismatch among them, get the prefix. All of
  // them return false.
  switch (result.outcome) {
    case Verification::kValid:
      return true;
    case Verification::kBadSignature:
      break;
    case Verification::kNoCertificate:
      MsgErro = result.detail;
      break;
    default:
      MsgErro = "Erro ao verificar assinatura do arquivo: " + result.detail;
  }
  return false;
}

}  // namespace tarvo
