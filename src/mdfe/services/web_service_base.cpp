/*
 * Adapts the framework's web service to the MDF-e and runs the calls in sequence for the host. The
 * base class keeps the component's status in step with a call, finds address and version by
 * Layout, and cuts the payload out of the reply. Derived calls set Layout before the lookup and
 * read their answers through ReplyText. The set of calls shares one component and its manifests,
 * so what reception sends is what the receipt query later updates.
 */
#include "foundation/fiscal/states.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "mdfe/services/component.h"
#include "mdfe/services/web_services.h"

namespace tarvo::mdfe {

TMDFeWebService::TMDFeWebService(TZarqMDFe& owner) : TDFeWebService(owner), owner_(owner) {
  HeaderElement = "mdfeCabecMsg";
  BodyElement = "mdfeDadosMsg";
}

TConfiguracoesMDFe& TMDFeWebService::Configuracoes() const { return owner_.Configuracoes; }

void TMDFeWebService::Clear() {
  TDFeWebService::Clear();
  Status = stMDFeIdle;
  owner_.SSL.UseCertificateHTTP = true;
}

void TMDFeWebService::InicializarServico() {
  TDFeWebService::InicializarServico();
  owner_.SetStatus(Status);
}

void TMDFeWebService::FinalizarServico() { owner_.SetStatus(stMDFeIdle); }

void TMDFeWebService::DefinirURL() {
  VersaoServico.clear();
  URL.clear();
  double versao = 0;
  owner_.LerServicoDeParams(Layout, versao, URL);
  VersaoServico = VersionText(versao);
}

void TMDFeWebService::LookUp(int cuf, TkfnTipoAmbiente ambiente, double versao) {
  // Version and address are emptied first, so a failed lookup cannot leave those of an earlier
  // call in use.
  VersaoServico.clear();
  URL.clear();
  owner_.LerServicoDeParams(owner_.GetNomeModeloDFe(), CodigoParaUF(cuf), ambiente, LayOutToServico(Layout), versao,
                            URL);
  VersaoServico = VersionText(versao);
}

std::string TMDFeWebService::GerarVersaoDadosSoap() {
  // The version table is consulted just when no lookup has supplied a version, so the header
  // agrees with the address found.
  if (VersaoServico.empty()) VersaoServico = owner_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

std::string TMDFeWebService::ReplyText(const std::vector<std::string_view>& result_elements) {
  RetWS = FirstReplyContent(RetornoWS, result_elements);
  // A reply without its result (a fault, a page of an intermediary, nothing at all) is no answer of the service.
  VerificarSemResposta();
  return TextForReader(RetWS);
}

// The set of calls ------------------------------------------------------------------------------------------------

TWebServices::TWebServices(TZarqMDFe& owner)
    : ZarqMDFe(owner),
      StatusServico(owner),
      Enviar(owner, owner.Manifestos),
      Retorno(owner, owner.Manifestos),
      Recibo(owner, owner.Manifestos),
      Consulta(owner, owner.Manifestos),
      EnvEvento(owner, owner.EventoMDFe),
      ConsMDFeNaoEnc(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner) {}

bool TWebServices::Envia(std::string_view lote, bool sincrono) {
  Enviar.Clear();
  // Clearing the receipt query also takes the protocols of its last reply out of the manifests,
  // before they are sent again.
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  if (!Enviar.Executar()) ZarqMDFe.GerarException(Enviar.Msg);
  // A lot always goes on to the receipt query. A synchronous call does so only if it was answered
  // with 103 and a receipt; otherwise its protocol has already been handled.
  if (!sincrono || (!Enviar.Recibo.empty() && Enviar.cStat == 103)) {
    Retorno.Recibo = Enviar.Recibo;
    if (!Retorno.Executar()) ZarqMDFe.GerarException(Retorno.Msg);
  }
  return true;
}

bool TWebServices::ConsultaMDFeNaoEnc(std::string_view cnpj_cpf) {
  ConsMDFeNaoEnc.CNPJCPF = cnpj_cpf;
  if (!ConsMDFeNaoEnc.Executar()) ZarqMDFe.GerarException(ConsMDFeNaoEnc.Msg);
  return true;
}

}  // namespace tarvo::mdfe
