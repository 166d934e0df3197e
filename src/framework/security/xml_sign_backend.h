#pragma once

#include <string>
#include <string_view>

#include "framework/security/ssl_types.h"

namespace tarvo {

class TDFeSSL;

// Base of the XML-signature back-ends, and the back-end of xsNone, whose three operations throw EZarqDFeException.
// TDFeSSL describes the arguments.
class TDFeSSLXmlSignClass {
 public:
  explicit TDFeSSLXmlSignClass(TDFeSSL& ssl) : ssl_(ssl) {}
  TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
  TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;
  virtual ~TDFeSSLXmlSignClass() = default;

  virtual std::string_view ClassName() const { return "TDFeSSLXmlSignClass"; }

  virtual std::string Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                              std::string_view SignatureNode, std::string_view SelectionNamespaces,
                              std::string_view IdSignature, std::string_view IdAttr);
  virtual bool Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro);
  virtual bool VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro, std::string_view infElement,
                                   std::string_view SignatureNode, std::string_view SelectionNamespaces,
                                   std::string_view IdSignature, std::string_view IdAttr);

  // The text with an empty signature in front of the last closing tag of docElement.
  std::string AdicionarSignatureElement(std::string_view ConteudoXML, bool AddX509Data, std::string_view docElement,
                                        std::string_view IdSignature, std::string_view IdAttr = {}) const;
  // Signed XML as authorisers want it: one line, no declaration but a UTF-8 one, and in the last signature a single
  // certificate (X509DER, when given) and no blanks.
  static std::string AjustarXMLAssinado(std::string_view ConteudoXML, std::string_view X509DER = {});
  // The digest named by the SignatureMethod in the text; throws EZarqDFeException for none or an unknown one.
  static TSSLDgst GetSignDigestAlgorithm(std::string_view SignatureNode);

 protected:
  TDFeSSL& ssl_;
};

}  // namespace tarvo
