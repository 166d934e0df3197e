#include "cte/services/calls/situation_query.h"

#include "cte/services/calls/protocol_merge.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/storing_failure.h"

namespace tarvo::cte {

TCTeConsulta::TCTeConsulta(TZarqCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), conhecimentos_(conhecimentos) {}

void TCTeConsulta::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeConsulta);
  SetLayout(LayCTeConsulta);
  ArqEnv = "ped-sit";
  ArqResp = "sit";
  verAplic.clear();
  XMotivo.clear();
  Protocolo.clear();
  versao.clear();
  RetCTeDFe.clear();
  FalhaAoGravar.clear();
  cStat = 0;
  DhRecbto = {};
  TpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
  protCTe = TProcCTe();
  retCancCTe = TRetCancCTe();
  procEventoCTe.Clear();
}

void TCTeConsulta::SetCTeChave(std::string_view value) {
  if (value == chave_) return;
  const std::string digits = OnlyNumber(value);
  if (!ValidarChave(digits)) throw EZarqCTeException("Chave \"" + std::string(value) + "\" inválida.");
  chave_ = digits;
}

void TCTeConsulta::DefinirURL() {
  AplicarRegraCabecalho();
  bool ok = false;
  const TModeloCTe modelo = StrToModeloCTe(ok, ExtrairModeloChaveAcesso(chave_));
  cUF = ExtrairUFChaveAcesso(chave_);
  TpAmb = conhecimentos_.Count() > 0 ? conhecimentos_[0].CTe().ide.tpAmb : Config().WebServices.Ambiente;
  LerServico(modelo, UFDoAutorizador(cUF), TpAmb, VersaoCTeToDbl(VersaoDFConfig()));
}

void TCTeConsulta::DefinirServicoEAction() {
  Servico = GetUrlWsd() + (VersaoDFConfig() == ve400 ? "CTeConsultaV4" : "CteConsulta");
  SoapAction = Servico + "/cteConsultaCT";
}

void TCTeConsulta::DefinirDadosMsg() {
  TConsSitCTe request;
  request.tpAmb = TpAmb;
  request.chCTe = chave_;
  request.Versao = VersaoServico;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  DadosMsg = request.Gerador.ArquivoFormatoXML;
}

std::string TCTeConsulta::GerarUFSoap() { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }

std::string TCTeConsulta::GerarPrefixoArquivo() { return DigitsForFileName(chave_); }

bool TCTeConsulta::TratarResposta() {
  RetWS = ReplyContent(RetornoWS, "cteConsultaCTResult");
  TRetConsSitCTe reply;
  reply.Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(reply.LerXml());
  FalhaAoGravar.clear();

  bool cancelado = false;
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  XMotivo = reply.xMotivo;
  cUF = reply.cUF;
  Msg = XMotivo;

  if (reply.retCancCTe.cStat > 0) {
    retCancCTe = reply.retCancCTe;
    cancelado = true;
    Protocolo = retCancCTe.nProt;
    DhRecbto = retCancCTe.dhRecbto;
    Msg = reply.xMotivo;
  }
  CopiarProtocolo(protCTe, reply.protCTe, reply.protCTe.chCTe);

  procEventoCTe.Clear();
  for (const TRetEventoCTeCollectionItem& item : reply.procEventoCTe) {
    TRetEventoCTe& copia = procEventoCTe.New().RetEventoCTe;
    copia = item.RetEventoCTe;
    if (copia.InfEvento.tpEvento == teCCe) copia.InfEvento.detEvento.SetxCondUso({});
    for (const TRetInfEventoCollectionItem& ret : copia.retEvento) {
      if (ret.RetInfEvento.tpEvento != teCancelamento) continue;
      cancelado = true;
      Protocolo = ret.RetInfEvento.nProt;
      DhRecbto = ret.RetInfEvento.dhRegEvento;
      Msg = ret.RetInfEvento.xMotivo;
    }
  }
  if (!cancelado && !reply.protCTe.nProt.empty()) {
    Protocolo = reply.protCTe.nProt;
    DhRecbto = reply.protCTe.dhRecbto;
    Msg = reply.protCTe.xMotivo;
  }

  const bool result = TZarqCTe::cStatProcessado(reply.cStat) || TZarqCTe::cStatCancelado(reply.cStat);
  if (!result) return false;

  Conhecimento* doc = DocumentoDaChave(conhecimentos_, chave_);
  // A host restarted after sending holds nothing of that key: the document the store holds signed gets its
  // authorisation.
  if (doc == nullptr && TZarqCTe::cStatProcessado(reply.protCTe.cStat)) {
    // A failure there is said after the answer, which stands.
    FalhaAoGravar = StoringFailure([&] {
      CompletarArmazenado(Owner(), chave_, reply.XMLprotCTe, VersaoServico);
      return true;
    });
  }
  if (conhecimentos_.Count() == 0) {
    if (ExtrairEventos && Config().Arquivos.Salvar && !procEventoCTe.Empty()) SalvarEventos();
    return true;
  }
  if (doc == nullptr) return true;
  MergeDocument(reply, *doc);
  if (ExtrairEventos) SalvarEventos();
  return true;
}

void TCTeConsulta::MergeDocument(const TRetConsSitCTe& reply, Conhecimento& doc) {
  // Without a protocol in the reply the document keeps the one it has.
  if (reply.XMLprotCTe.empty()) return;
  bool atualizar = !TZarqCTe::cStatCancelado(reply.protCTe.cStat);
  if (reply.cUF == 51 && reply.cStat == 101) atualizar = true;
  VerificarDigest(Owner(), doc, reply.protCTe.digVal, true);

  TProcCTe& proc = doc.CTe().procCTe;
  proc.cStat = reply.protCTe.cStat;
  if (!atualizar) return;
  // The authorisation is the protocol's own: a cancellation's number and date stay in Protocolo and DhRecbto.
  CopiarProtocolo(proc, reply.protCTe, reply.protCTe.chCTe);
  proc.tpAmb = reply.tpAmb;
  proc.verAplic = reply.verAplic;
  FalhaAoGravar = StoringFailure([&] {
    MontarProcessado(doc, doc.XMLOriginal(), reply.XMLprotCTe, VersaoServico);
    return true;
  });
  if (!FalhaAoGravar.empty()) return;

  RetCTeDFe.clear();
  if (!procEventoCTe.Empty()) {
    // The wrapper has no namespace: each element under it declares the namespaces it had, or its signature would
    // no longer hold.
    std::string eventos;
    for (const TRetEventoCTeCollectionItem& item : procEventoCTe) {
      eventos += StandaloneElement(item.RetEventoCTe.XML, kNamespaceCTe);
    }
    const std::string& original = doc.XMLOriginal();
    std::string processado;
    const XmlElement wrapper = XmlElement::Document(original).Find(ProcessedNames(doc.CTe().ide.modelo).wrapper);
    for (const XmlElement& part : wrapper.Children()) processado += ElementForParent(original, part.Raw(), {});
    RetCTeDFe = "<CTeDFe><" + XmlTag("procCTe", {{"versao", versao}}) + ">" + processado + "</procCTe><" +
                XmlTag("procEventoCTe", {{"versao", versao}}) + ">" + eventos + "</procEventoCTe></CTeDFe>";
  }
  TArquivosConfCTe& arquivos = Config().Arquivos;
  if (!arquivos.Salvar || (arquivos.SalvarApenasCTeProcessados && !doc.Processado())) return;
  if (!RetCTeDFe.empty()) {
    const DateTime data = arquivos.EmissaoPathCTe ? doc.CTe().ide.dhEmi : DateTime::Now();
    const std::string pasta = PathWithDelim(arquivos.GetPathCTe(doc.CTe().emit.CNPJ, doc.CTe().emit.IE, data));
    Owner().Gravar(DigitsForFileName(chave_) + "-CTeDFe.xml", RetCTeDFe, pasta);
  }
  FalhaAoGravar = StoringFailure([&] { return SalvarProcessado(Owner(), doc); });
}

void TCTeConsulta::SalvarEventos() {
  for (TRetEventoCTeCollectionItem& item : procEventoCTe) {
    TRetEventoCTe& evento = item.RetEventoCTe;
    // The reply's element is already the processed event, signed: it is written as it came, declaring the
    // namespace that it inherited from the reply.
    evento.XML = StandaloneElement(evento.XML, kNamespaceCTe);
    const std::string& id = evento.InfEvento.Id;
    const std::string nome =
        id.empty() ? FormatDateTimeMask(DateTime::Now(), "yyyymmddhhnnss", '/', ':') : DigitsForFileName(id);
    const std::string pasta =
        PathWithDelim(Config().Arquivos.GetPathEvento(evento.InfEvento.tpEvento, evento.InfEvento.CNPJ, {}, {}));
    if (Config().Arquivos.Salvar) Owner().Gravar(nome + "-procEventoCTe.xml", evento.XML, pasta);
  }
}

std::string TCTeConsulta::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", versao},
                   {"Identificador: %s ", chave_},
                   {"Ambiente: %s ", TpAmbToStr(TpAmb)},
                   {"Versão Aplicativo: %s ", verAplic},
                   {"Status Código: %s ", std::to_string(cStat)},
                   {"Status Descrição: %s ", XMotivo},
                   {"UF: %s ", CodigoParaUF(cUF)},
                   {"Chave Acesso: %s ", chave_},
                   {"Recebimento: %s ", FormatDateTimeBr(DhRecbto)},
                   {"Protocolo: %s ", Protocolo},
                   {"Digest Value: %s ", protCTe.digVal}});
}

}  // namespace tarvo::cte
