/*
 * Writes the request that asks whether a service is running and reads its reply. Both sides append
 * tagGrupoMsg to the root's name, so a reply of another family is refused. The reply text must be
 * in Leitor before LerXml is called.
 */
#include "foundation/messages/service_status.h"

#include "foundation/messages/message_frame.h"

namespace tarvo {

bool TConsStatServ::GerarXML() {
  // Starts from empty text, so a second call does not append to the first request.
  Gerador.ArquivoFormatoXML.clear();
  const std::string root = "consStatServ" + tagGrupoMsg;
  Gerador.wGrupo(MessageRootTag(root, NameSpace, Versao));
  Gerador.wCampo(tcStr, "FP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  // The state is written just for services whose request has it, as chosen at construction.
  if (GerarcUF) Gerador.wCampo(tcInt, "FP04", "cUF", 2, 2, 1, cUF, "Código do UF (Unidade da Federação)");
  Gerador.wCampo(tcStr, "FP05", "xServ", 6, 6, 1, "STATUS", "Descrição do serviço");
  Gerador.wGrupo("/" + root);
  return Gerador.ListaDeAlertas.empty();
}

std::string TConsStatServ::ObterNomeArquivo() const { return TimestampedFileName("-ped-sta.xml"); }

bool TRetConsStatServ::LerXml() {
  return ReadSwallowingErrors([&] {
    // Starts from the whole reply, wherever an earlier extraction left the reader.
    Leitor.SetGrupo(Leitor.Arquivo());
    if (Leitor.rExtrai(1, "retConsStatServ" + tagGrupoMsg).empty()) return false;
    versao = Leitor.rAtributo("versao");
    bool known = false;
    tpAmb = StrToTpAmb(known, Leitor.rCampo(tcStr, "tpAmb").AsText());
    verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
    cStat = Leitor.rCampo(tcInt, "cStat");
    xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
    cUF = Leitor.rCampo(tcInt, "cUF");
    dhRecbto = Leitor.rCampo(tcDatHor, "dhRecbto");
    tMed = Leitor.rCampo(tcInt, "tMed");
    dhRetorno = Leitor.rCampo(tcDatHor, "dhRetorno");
    xObs = Leitor.rCampo(tcStr, "xObs").AsText();
    return true;
  });
}

}  // namespace tarvo
