#pragma once

#include "framework/security/xml_sign_backend.h"

namespace tarvo {

// The signer that hosts select by default. It finds the signature by an XPath in the given namespaces, signs with the
// key of the certificate the system keeps, validates against a schema file and verifies with the certificate that a
// signature carries, whose trust it does not judge.
class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignClass {
 public:
  using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;

  std::string_view ClassName() const override { return "TDFeSSLXmlSignMsXml"; }

  std::string Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                      std::string_view SignatureNode, std::string_view SelectionNamespaces,
                      std::string_view IdSignature, std::string_view IdAttr) override;
  bool Validar(std::string_view ConteudoXML, std::string_view ArqSchema, std::string& MsgErro) override;
  bool VerificarAssinatura(std::string_view ConteudoXML, std::string& MsgErro, std::string_view infElement,
                           std::string_view SignatureNode, std::string_view SelectionNamespaces,
                           std::string_view IdSignature, std::string_view IdAttr) override;

  // An empty node becomes ".//ds:Signature"; empty namespaces the ds declaration, which is also put, with a blank,
  // in front of any other declarations that do not begin with it.
  static void VerificarValoresPadrao(std::string& SignatureNode, std::string& SelectionNamespaces);

 protected:
  // What differs between the two variants of this signer.
  struct Variant {
    std::string_view no_signature_node;
    std::string_view no_key;
    bool certificate_text;  // the loaded certificate's DER replaces the one written into KeyInfo
  };
  std::string Sign(const Variant& variant, std::string_view ConteudoXML, std::string_view docElement,
                   std::string_view SignatureNode, std::string_view SelectionNamespaces, std::string_view IdSignature,
                   std::string_view IdAttr);
};

// The same signer over the CAPICOM certificate back-end, whose certificate it needs.
class TDFeSSLXmlSignMsXmlCapicom : public TDFeSSLXmlSignMsXml {
 public:
  using TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml;

  std::string_view ClassName() const override { return "TDFeSSLXmlSignMsXmlCapicom"; }

  std::string Assinar(std::string_view ConteudoXML, std::string_view docElement, std::string_view infElement,
                      std::string_view SignatureNode, std::string_view SelectionNamespaces,
                      std::string_view IdSignature, std::string_view IdAttr) override;
};

}  // namespace tarvo
