// The two queries of the manifest services: the situation of one manifest, and the manifests not yet closed.
//
// Fill the fields, apply the component's generator options, call GerarXML and take Gerador.ArquivoFormatoXML as the
// message whatever the result: the text is complete even when alerts were raised. Neither writes a declaration.
#pragma once

#include <string>

#include "foundation/codes/codes.h"
#include "foundation/xml/generator.h"

namespace tarvo::mdfe {

// consSitMDFe, by access key.
class TConsSitMDFe {
 public:
  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string chMDFe;  // only its digits are written
  std::string Versao;  // the root's versao, as given

  // False when an alert was raised, among them "Chave do MDFe inválida" for a key that fails its check.
  bool GerarXML();
};

// consMDFeNaoEnc, by the issuer's CNPJ or CPF.
class TConsMDFeNaoEnc {
 public:
  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string CNPJCPF;  // up to 11 digits is a CPF; zero-filled to its length
  std::string Versao;

  // The service text holds an accented letter, so accents are kept whatever Gerador.Opcoes says.
  bool GerarXML();
};

}  // namespace tarvo::mdfe
