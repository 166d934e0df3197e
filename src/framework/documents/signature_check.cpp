#include "framework/documents/signature_check.h"

#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "framework/security/document_signature.h"
#include "framework/security/ssl.h"

namespace tarvo {

bool VerifyDocumentSignature(TDFeSSL& ssl, std::string_view signed_text, std::string_view grupo,
                             std::string_view name_space, std::string_view signed_element, std::string& erro) {
  erro.clear();
  if (signed_text.empty()) {
    erro = "Documento não assinado";
    return false;
  }
  const XmlElement element = XmlElement::Document(signed_text).Find(grupo);
  if (!element) {
    erro = std::string(grupo) + " não encontrada no XML";
    return false;
  }
  // The one element that a reader takes is the one verified: a text that could show it another is refused first.
  erro = DocumentStructureError(signed_text, DocumentShape{{grupo}, signed_element});
  if (!erro.empty()) return false;
  const std::string documento = StandaloneElement(ElementInItsNamespace(signed_text, element.Raw()), name_space);
  return ssl.VerificarAssinatura(documento, erro, signed_element);
}

}  // namespace tarvo
