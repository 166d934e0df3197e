#include "export/init_settings.h"

#include <string>

#include "export/boundary.h"
#include "foundation/codes/codes.h"

namespace tarvo::exports {

void ApplyHostChoices(TZarqDFe& component, const char* certificado, const char* uf, std::int32_t tipo_ambiente) {
  TConfiguracoes& config = component.Configuracoes;
  config.Certificados.SetNumeroSerie(HostText(certificado));
  config.WebServices.SetUF(HostText(uf));
  bool ok = false;
  config.WebServices.Ambiente = StrToTpAmb(ok, std::to_string(tipo_ambiente));
  config.Geral.FormaEmissao = teNormal;
  config.Geral.Salvar = true;
}

void SelectWindowsBackEnds(TZarqDFe& component) {
  TGeralConf& geral = component.Configuracoes.Geral;
  geral.SetSSLLib(libCustom);
  geral.SetSSLCryptLib(cryWinCrypt);
  geral.SetSSLHttpLib(httpWinHttp);
  geral.SetSSLXmlSignLib(xsMsXml);
  component.SSL.SSLType = LT_TLSv1_2;
}

}  // namespace tarvo::exports
