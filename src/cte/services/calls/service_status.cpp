/*
 * Builds the operation-status query and turns its answer into the fields of the call. The
 * definition steps leave the service name, action and request text in inherited members, and
 * TratarResposta reads the reply back into public fields that GerarMsgLog then prints. The
 * configured layout version decides both the service name and the spelling used in the request, so
 * the two must change together.
 */
#include "cte/services/calls/service_status.h"

#include "foundation/fiscal/states.h"
#include "foundation/messages/service_status.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/services/status_reply.h"

namespace tarvo::cte {

TCTeStatusServico::TCTeStatusServico(TZarqCTe& owner) : TCTeWebService(owner) {}

void TCTeStatusServico::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeStatusServico);
  SetLayout(LayCTeStatusServico);
  ArqEnv = "ped-sta";
  ArqResp = "sta";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  xObs.clear();
  cStat = 0;
  TMed = 0;
  dhRecbto = {};
  dhRetorno = {};
  // Environment and state start from the configuration, so both hold usable values before any
  // reply is read.
  tpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
}

void TCTeStatusServico::DefinirURL() {
  TCTeWebService::DefinirURL();
  AplicarRegraCabecalho();
}

void TCTeStatusServico::DefinirServicoEAction() {
  // Letter case matters as well as the suffix: under ve400 the action ends in
  // "CTeStatusServicoV4/cteStatusServicoCT", otherwise in "CteStatusServico/cteStatusServicoCT".
  Servico = GetUrlWsd() + (VersaoDFConfig() == ve400 ? "CTeStatusServicoV4" : "CteStatusServico");
  SoapAction = Servico + "/cteStatusServicoCT";
}

void TCTeStatusServico::DefinirDadosMsg() {
  const bool v4 = VersaoDFConfig() == ve400;
  TConsStatServ request(VersaoServico, std::string("xmlns=\"") + kNamespaceCTe + "\"", v4 ? "CTe" : "Cte", v4);
  request.tpAmb = Config().WebServices.Ambiente;
  request.cUF = Config().WebServices.UFCodigo();
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  DadosMsg = request.Gerador.ArquivoFormatoXML;
}

bool TCTeStatusServico::TratarResposta() {
  // XML names are case-sensitive, so the "Cte" spelling of the root is brought to the "CTe" one
  // that the reader below is created with.
  RetWS = FastStringReplace(ReplyContent(RetornoWS, "cteStatusServicoCTResult"), "retConsStatServCte",
                            "retConsStatServCTe");
  TRetConsStatServ reply("CTe");
  reply.Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(reply.LerXml());
  TakeStatusReply(reply, *this, Config().WebServices);
  // Any other code gives false, though the fields taken from the reply stay filled for the log.
  return cStat == 107 || cStat == 113;
}

std::string TCTeStatusServico::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", versao},
                   {"Ambiente: %s", TpAmbToStr(tpAmb)},
                   {"Versão Aplicativo: %s ", verAplic},
                   {"Status Código: %s", std::to_string(cStat)},
                   {"Status Descrição: %s", xMotivo},
                   {"UF: %s", CodigoParaUF(cUF)},
                   {"Recebimento: %s", LogDate(dhRecbto)},
                   {"Tempo Médio: %s", std::to_string(TMed)},
                   {"Retorno: %s", LogDate(dhRetorno)},
                   {"Observação: %s", xObs}});
}

std::string TCTeStatusServico::GerarMsgErro(const std::exception& /*cause*/) {
  return ZarqStr("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

}  // namespace tarvo::cte
