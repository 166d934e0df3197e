/*
 * Works on XML as plain text, by searching for literal tags, and supplies the default operations
 * that refuse to sign, validate or verify. AdicionarSignatureElement prepares a document before
 * signing, AjustarXMLAssinado normalises the result afterwards, and GetSignDigestAlgorithm reads
 * the digest choice back out of a signature. Because nothing is parsed, a signature tag written
 * with a prefix or extra attributes is not matched.
 */
#include "framework/security/xml_sign_backend.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "framework/security/ssl.h"

namespace tarvo {
namespace {

void EraseAll(std::string& text, char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

// Replaces the content of the first element `tag` at or after `from` (its opening tag written exactly so) up to its
// last closing tag. False when either is missing, or the closing tag comes first.
bool ReplaceContent(std::string& text, size_t from, const std::string& tag, const std::string& content) {
  const std::string open = "<" + tag + ">";
  const size_t start = text.find(open, from);
  const size_t end = text.rfind("</" + tag + ">");
  // The end must lie at or beyond the opening tag's own end, or the unsigned length below would
  // wrap around. In "<KeyInfo></KeyInfo>" both are 9, so the content is inserted at 9 and nothing
  // is removed.
  if (start == std::string::npos || end == std::string::npos || end < start + open.size()) return false;
  text.replace(start + open.size(), end - start - open.size(), content);
  return true;
}

}  // namespace

std::string TDFeSSLXmlSignClass::Assinar(std::string_view, std::string_view, std::string_view, std::string_view,
                                         std::string_view, std::string_view, std::string_view) {
  throw EZarqDFeException(std::string(ClassName()) + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(std::string_view, std::string_view, std::string& MsgErro) {
  MsgErro.clear();
  throw EZarqDFeException("\"Validar\" não suportado em: " + std::string(ClassName()));
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(std::string_view, std::string& MsgErro, std::string_view,
                                              std::string_view, std::string_view, std::string_view, std::string_view) {
  MsgErro.clear();
  throw EZarqDFeException("\"ValidarAssinatura\" não suportado em: " + std::string(ClassName()));
}

std::string TDFeSSLXmlSignClass::AdicionarSignatureElement(std::string_view ConteudoXML, bool AddX509Data,
                                                           std::string_view docElement, std::string_view IdSignature,
                                                           std::string_view IdAttr) const {
  const std::string uri = EncontrarURI(ConteudoXML, docElement, IdAttr.empty() ? "Id" : IdAttr);
  const std::string closing = "</" + std::string(docElement) + ">";
  // The last closing tag is taken, so a nested element of the same name does not attract the
  // signature. An empty docElement searches for "</>", which well-formed XML does not contain, and
  // so ends in the exception.
  const size_t end = ConteudoXML.rfind(closing);
  if (end == std::string_view::npos) throw EZarqDFeException("Não encontrei final do elemento: " + closing);
  return std::string(ConteudoXML.substr(0, end)) + SignatureElement(uri, AddX509Data, IdSignature, ssl_.SSLDgst) +
         std::string(ConteudoXML.substr(end));
}

std::string TDFeSSLXmlSignClass::AjustarXMLAssinado(std::string_view ConteudoXML, std::string_view X509DER) {
  std::string xml(ConteudoXML);
  if (const std::string declaration = ObtemDeclaracaoXML(xml); !declaration.empty() && !XmlEhUTF8(declaration)) {
    xml = RemoverDeclaracaoXML(xml);
  }
  // This also takes breaks out of the signed content, so the digest still matches only if the
  // signer removed them before digesting.
  EraseAll(xml, '\n');
  EraseAll(xml, '\r');
  // Every later edit lies behind this position, so it stays valid while the text changes length,
  // and earlier signatures are left alone.
  const size_t value = xml.rfind("<SignatureValue>");
  if (value == std::string::npos) return xml;
  if (X509DER.empty()) {
    const size_t first = xml.find("<X509Certificate>", value);
    const size_t last = xml.rfind("<X509Certificate>");
    // Cutting from the first opening tag to the last one keeps just the final certificate: of A, B
    // and C, only C remains.
    if (first != std::string::npos && last > first) xml.erase(first, last - first);
  } else {
    const std::string certificate = "<X509Certificate>" + std::string(X509DER) + "</X509Certificate>";
    if (!ReplaceContent(xml, value, "X509Data", certificate)) {
      ReplaceContent(xml, value, "KeyInfo", "<X509Data>" + certificate + "</X509Data>");
    }
  }
  // Searched only now, because the certificate edits above may have moved it.
  const size_t key_info = xml.find("</KeyInfo>", value);
  if (key_info != std::string::npos) {
    const auto begin = xml.begin() + static_cast<std::ptrdiff_t>(value);
    const auto end = xml.begin() + static_cast<std::ptrdiff_t>(key_info);
    xml.erase(std::remove(begin, end, ' '), end);
  }
  return xml;
}

TSSLDgst TDFeSSLXmlSignClass::GetSignDigestAlgorithm(std::string_view SignatureNode) {
  std::string value;
  for (std::string_view base : {"http://www.w3.org/2000/09/xmldsig#", "http://www.w3.org/2001/04/xmldsig-more#"}) {
    const std::string start = "SignatureMethod Algorithm=\"" + std::string(base);
    const size_t found = SignatureNode.find(start);
    if (found == std::string_view::npos) continue;
    const size_t from = found + start.size();
    // For "...xmldsig-more#rsa-sha256" followed by a quote this gives "rsa-sha256". Without a
    // closing quote, substr takes the rest of the text.
    value = std::string(SignatureNode.substr(from, SignatureNode.find('"', from) - from));
    break;
  }
  value = AsciiLowerCase(value);
  if (value.empty()) throw EZarqDFeException("Não foi possivel recuperar o \"Digest Algorithm\" do XML");
  if (value == "rsa-sha1") return dgstSHA1;
  if (value == "rsa-sha256") return dgstSHA256;
  if (value == "rsa-sha512") return dgstSHA512;
  throw EZarqDFeException("Digest Algorithm, \"" + value + "\" não suportado");
}

}  // namespace tarvo
