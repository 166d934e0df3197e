#pragma once

#include "framework/security/xml_sign_backend.h"

namespace tarvo {

// Signs, validates and verifies with libxml2, the digest and the key coming from the facade's certificate back-end.
// Verifying loads the signature's own certificate into the facade and unloads it afterwards.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
 public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;

  std::string_view ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

  std::string Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                      std::string_view SignatureNode, std::string_view SelectionNamespaces,
                      std::string_view IdSignature, std::string_view IdAttr) override;
  bool Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro) override;
  bool VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro, std::string_view infElement,
                           std::string_view SignatureNode, std::string_view SelectionNamespaces,
                           std::string_view IdSignature, std::string_view IdAttr) override;

  // Whatever they held: the element "Signature" of the XML-DSig namespace.
  virtual void VerificarValoresPadrao(std::string& SignatureNode, std::string& SelectionNamespaces);
};

}  // namespace tarvo
