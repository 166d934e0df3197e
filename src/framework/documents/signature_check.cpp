#include "framework/documents/signature_check.h"

#include "foundation/fiscal/document_helpers.h"
#include "framework/security/ssl.h"

namespace tarvo {

bool VerifyDocumentSignature(TDFeSSL& ssl, std::string_view signed_text, std::string_view grupo,
                             std::string_view name_space, std::string_view signed_element, std::string& erro) {
  erro.clear();
  if (signed_text.empty()) {
    erro = "Documento não assinado";
    return false;
  }
  const std::string documento = ObterDFeXML(signed_text, grupo, name_space);
  if (documento.empty()) {
    erro = std::string(grupo) + " não encontrada no XML";
    return false;
  }
  return ssl.VerificarAssinatura(documento, erro, signed_element);
}

}  // namespace tarvo
