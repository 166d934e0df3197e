/*
 * Writes the two query messages, each as a root opened by one helper, one identifying field and
 * the closing tag, and reports success as an empty alert list.
 */
#include "mdfe/document/query_requests.h"

#include "foundation/xml/escape.h"
#include "mdfe/document/processed.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

void OpenRoot(TGerador& g, std::string_view root, const std::string& versao, TkfnTipoAmbiente tpAmb,
              std::string_view service, int size) {
  g.Clear();
  g.wGrupo(XmlTag(root, {{"xmlns", kMDFeNamespace}, {"versao", versao}}));
  g.wCampo(tcStr, "CP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  g.wCampo(tcStr, "CP04", "xServ", size, size, 1, service, "Descrição do serviço");
}

}  // namespace

bool TConsSitMDFe::GerarXML() {
  OpenRoot(Gerador, "consSitMDFe", Versao, tpAmb, "CONSULTAR", 9);
  Gerador.wCampo(tcEsp, "CP05", "chMDFe", 44, 44, 1, OnlyNumber(chMDFe), "Chave do CTe");
  // An invalid key only adds an alert; the group is still closed, so the text stays complete.
  if (!ValidarChave(chMDFe)) Gerador.wAlerta("CP05", "chMDFe", "Chave do CTe", "Chave do MDFe inválida");
  Gerador.CloseGroup("consSitMDFe");
  return Gerador.ListaDeAlertas.empty();
}

bool TConsMDFeNaoEnc::GerarXML() {
  // Must come before OpenRoot, which already writes the service text; its length of 24 counts Ã as
  // one character.
  Gerador.Opcoes.RetirarAcentos = false;
  OpenRoot(Gerador, "consMDFeNaoEnc", Versao, tpAmb, "CONSULTAR NÃO ENCERRADOS", 24);
  Gerador.wCampoCNPJCPF("CP05", "CP05a", OnlyNumber(CNPJCPF), true, true);
  Gerador.CloseGroup("consMDFeNaoEnc");
  return Gerador.ListaDeAlertas.empty();
}

}  // namespace tarvo::mdfe
