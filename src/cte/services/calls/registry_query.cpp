#include "cte/services/calls/registry_query.h"

#include "foundation/fiscal/states.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/integrator/integrator.h"

namespace tarvo::cte {

namespace {

constexpr char kNamespaceNFe[] = "http://www.portalfiscal.inf.br/nfe";

}  // namespace

TCTeConsultaCadastro::TCTeConsultaCadastro(TZarqCTe& owner)
    : TCTeWebService(owner), ret_cons_cad_(std::make_unique<TRetConsCad>()) {}

void TCTeConsultaCadastro::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeCadastro);
  SetLayout(LayCTeCadastro);
  ArqEnv = "ped-cad";
  ArqResp = "cad";
  verAplic.clear();
  xMotivo.clear();
  versao.clear();
  cStat = 0;
  DhCons = {};
  cUF = Config().WebServices.UFCodigo();
  ret_cons_cad_ = std::make_unique<TRetConsCad>();
}

void TCTeConsultaCadastro::SetCNPJ(std::string_view value) {
  if (!value.empty()) ie_.clear(), cpf_.clear();
  cnpj_ = value;
}

void TCTeConsultaCadastro::SetCPF(std::string_view value) {
  if (!value.empty()) ie_.clear(), cnpj_.clear();
  cpf_ = value;
}

void TCTeConsultaCadastro::SetIE(std::string_view value) {
  if (!value.empty()) cnpj_.clear(), cpf_.clear();
  ie_ = value;
}

void TCTeConsultaCadastro::InicializarServico() {
  TCTeWebService::InicializarServico();
  old_body_element_ = BodyElement;
}

void TCTeConsultaCadastro::FinalizarServico() {
  TCTeWebService::FinalizarServico();
  BodyElement = old_body_element_;
}

void TCTeConsultaCadastro::DefinirURL() {
  AplicarRegraCabecalho();
  VersaoServico.clear();
  URL.clear();
  double versao_df = VersaoCTeToDbl(VersaoDFConfig());
  if (UF.empty()) UF = Config().WebServices.UF();
  Owner().TZarqDFe::LerServicoDeParams(Owner().GetNomeModeloDFe(), UF, Config().WebServices.Ambiente,
                                       "CTeConsultaCadastro", versao_df, URL, Servico, SoapAction);
  VersaoServico = VersionText(versao_df);
}

void TCTeConsultaCadastro::DefinirServicoEAction() {
  if (VersaoDFConfig() == ve200) {
    Servico = std::string(kNamespaceNFe) + "/wsdl/CadConsultaCadastro2";
    SoapAction = Servico;
    return;
  }
  if (Servico.empty()) Servico = std::string(kNamespaceNFe) + "/wsdl/CadConsultaCadastro4";
  if (SoapAction.empty()) SoapAction = Servico + "/consultaCadastro";
}

void TCTeConsultaCadastro::DefinirDadosMsg() {
  TConsCad request;
  request.UF = UF;
  request.IE = ie_;
  request.CNPJ = cnpj_;
  request.CPF = cpf_;
  request.Versao = VersaoServico;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  DadosMsg = request.Gerador.ArquivoFormatoXML;
}

void TCTeConsultaCadastro::DefinirDadosIntegrador() {
  TCTeWebService::DefinirDadosIntegrador();
  TZarqIntegrador* integrador = Owner().Integrador.get();
  if (!integrador) return;
  integrador->SetParametro("versaoDados", VersaoCTeToStr(VersaoDFConfig()));
  integrador->SetNomeMetodo("CadConsultaCadastro2Soap12", Config().WebServices.Ambiente == taHomologacao);
}

void TCTeConsultaCadastro::DefinirEnvelopeSoap() {
  EnvelopeSoap = std::string(kUtf8Declaration) +
                 "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                 "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg xmlns=\"" +
                 Servico + "\">" + DadosMsg + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

bool TCTeConsultaCadastro::TratarResposta() {
  RetWS = FirstReplyContent(RetornoWS, {"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
  VerificarSemResposta();
  ret_cons_cad_->Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(ret_cons_cad_->LerXML());
  versao = ret_cons_cad_->versao;
  verAplic = ret_cons_cad_->verAplic;
  cStat = ret_cons_cad_->cStat;
  xMotivo = ret_cons_cad_->xMotivo;
  Msg = xMotivo;
  DhCons = ret_cons_cad_->dhCons;
  cUF = ret_cons_cad_->cUF;
  return cStat == 111 || cStat == 112;
}

std::string TCTeConsultaCadastro::GerarUFSoap() { return "<cUF>" + std::to_string(UFparaCodigo(UF)) + "</cUF>"; }

std::string TCTeConsultaCadastro::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", versao},
                   {"Versão Aplicativo: %s ", verAplic},
                   {"Status Código: %s ", std::to_string(cStat)},
                   {"Status Descrição: %s ", xMotivo},
                   {"UF: %s ", CodigoParaUF(cUF)},
                   {"Consulta: %s ", FormatDateTimeBr(DhCons)}});
}

}  // namespace tarvo::cte
