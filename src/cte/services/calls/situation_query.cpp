#include "cte/services/calls/situation_query.h"

#include "cte/services/calls/protocol_merge.h"
#include "foundation/codes/codes.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/combined_file.h"
#include "framework/documents/kept_documents.h"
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
  FalhaAoGravarEventos.clear();
  falhas_eventos_.clear();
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
  // The codes of the national bodies pass the key's check, but no state's authority answers for such a CT-e.
  if (CUFtoUF(ExtrairUFChaveAcesso(digits)).empty()) {
    throw EZarqCTeException("Chave \"" + std::string(value) + "\" não é de CT-e de um estado: o código " +
                            digits.substr(0, 2) + " não tem SEFAZ autorizadora.");
  }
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
  // A protocol of another CT-e says nothing of this one: nothing of the reply is taken.
  const std::string chave_do_protocolo = OnlyNumber(reply.protCTe.chCTe);
  if (!chave_do_protocolo.empty() && chave_do_protocolo != OnlyNumber(chave_)) {
    throw EZarqCTeException(ProtocoloDeOutroDocumento(chave_do_protocolo, OnlyNumber(chave_), "consultado"));
  }

  bool cancelado = false;
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  XMotivo = reply.xMotivo;
  cUF = reply.cUF;
  Msg = XMotivo;

  if (reply.retCancCTe.cStat > 0 && (reply.retCancCTe.chCTe.empty() || reply.retCancCTe.chCTe == chave_)) {
    retCancCTe = reply.retCancCTe;
    cancelado = true;
    Protocolo = retCancCTe.nProt;
    DhRecbto = retCancCTe.dhRecbto;
    Msg = reply.xMotivo;
  }
  CopiarProtocolo(protCTe, reply.protCTe, reply.protCTe.chCTe);

  procEventoCTe.Clear();
  falhas_eventos_.clear();
  for (const TRetEventoCTeCollectionItem& item : reply.procEventoCTe) {
    // A reply may list another document's events: they are not this one's answer, nor stored as its own.
    if (!EventoDaChave(item.RetEventoCTe, chave_)) {
      FazerLog("Evento " + OnlyNumber(item.RetEventoCTe.InfEvento.Id) + " da resposta ignorado: é de outro CT-e");
      continue;
    }
    TRetEventoCTe& copia = procEventoCTe.New().RetEventoCTe;
    copia = item.RetEventoCTe;
    // The form in which it is its own registration, when it is one; the reason it is not, otherwise.
    std::string falha;
    copia.XML = RegistrationForm(item.RetEventoCTe.XML, VerificacaoDoEvento(), falha);
    falhas_eventos_.push_back(falha);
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
    std::string aviso;
    FalhaAoGravar = StoringFailure([&] {
      CompletarArmazenado(Owner(), chave_, reply.XMLprotCTe, reply.protCTe.digVal, VersaoServico, &aviso);
      return true;
    });
    Avisar(aviso);
  }
  // The key's events are stored whatever document is loaded, or none.
  if (doc != nullptr) MergeDocument(reply, *doc);
  if (ExtrairEventos && Config().Arquivos.Salvar) SalvarEventos();
  return true;
}

bool TCTeConsulta::EventoDaChave(const TRetEventoCTe& evento, std::string_view chave) {
  if (evento.InfEvento.chCTe != chave) return false;
  for (const TRetInfEventoCollectionItem& ret : evento.retEvento) {
    if (!ret.RetInfEvento.chCTe.empty() && ret.RetInfEvento.chCTe != chave) return false;
  }
  return true;
}

RegistrationCheck TCTeConsulta::VerificacaoDoEvento() const {
  return {kEventoCTe, {{"chCTe", chave_}}, Config().Arquivos.PathSchemas()};
}

void TCTeConsulta::AnotarFalha(const std::string& falha) {
  if (falha.empty()) return;
  FazerLog("ERRO: " + falha);
  FalhaAoGravarEventos += (FalhaAoGravarEventos.empty() ? "" : "\r\n") + falha;
}

void TCTeConsulta::MergeDocument(const TRetConsSitCTe& reply, Conhecimento& doc) {
  // Without a protocol in the reply the document keeps the one it has.
  if (reply.XMLprotCTe.empty()) return;
  // A protocol of another signed text of this key (signed again after a crash) completes that text, not this one.
  if (TZarqCTe::cStatProcessado(reply.protCTe.cStat)) {
    std::string aviso;
    if (AutorizouOutroDocumento(Owner(), doc, reply.protCTe.digVal, reply.XMLprotCTe, VersaoServico, aviso)) {
      Avisar(aviso);
      return;
    }
    // The authorisation reaches the host all the same: only the loaded document, which it does not attest, stays as
    // it was.
    if (DigestNaoConfere(Owner(), doc, reply.protCTe.digVal, true)) {
      const bool procurado = Config().Arquivos.Salvar && !reply.XMLprotCTe.empty();
      Avisar(AuthorisedDocumentNotFound(doc.NumID(), procurado, aviso));
      return;
    }
  }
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
  TArquivosConfCTe& arquivos = Config().Arquivos;
  const bool salvar = arquivos.Salvar && (!arquivos.SalvarApenasCTeProcessados || doc.Processado());
  if (!procEventoCTe.Empty()) {
    // Only verified copies go into the combined file, which keeps the registrations it holds; a failure to write it
    // does not stop the query, nor the storing of the processed document.
    std::vector<std::string> eventos;
    for (std::size_t i = 0; i < falhas_eventos_.size(); ++i) {
      if (falhas_eventos_[i].empty()) eventos.push_back(procEventoCTe[static_cast<int>(i)].RetEventoCTe.XML);
    }
    const std::string nome = DigitsForFileName(chave_) + "-CTeDFe.xml";
    if (salvar) {
      std::string falha;
      try {
        const DateTime data = arquivos.EmissaoPathCTe ? doc.CTe().ide.dhEmi : DateTime::Now();
        const std::string caminho =
            PathWithDelim(arquivos.GetPathCTe(doc.CTe().emit.CNPJ, doc.CTe().emit.IE, data)) + nome;
        falha = StoreCombinedFile(Owner(), caminho, doc.XMLOriginal(), eventos, versao, kCombinedCTe,
                                  VerificacaoDoEvento(), RetCTeDFe);
      } catch (const std::exception& e) {
        falha = ErrorMessage(e);
      }
      if (!falha.empty()) AnotarFalha("O arquivo " + nome + " não foi gravado: " + falha);
    } else {
      RetCTeDFe = CombinedText({}, doc.XMLOriginal(), eventos, versao, kCombinedCTe, VerificacaoDoEvento());
    }
  }
  if (!salvar) return;
  FalhaAoGravar = StoringFailure([&] { return SalvarProcessado(Owner(), doc); });
}

void TCTeConsulta::Avisar(const std::string& aviso) {
  if (aviso.empty()) return;
  XMotivo += " - " + aviso;
  Msg += " - " + aviso;
}

void TCTeConsulta::SalvarEventos() {
  for (int i = 0; i < procEventoCTe.Count(); ++i) {
    const TRetEventoCTe& evento = procEventoCTe[i].RetEventoCTe;
    const std::string nome = OnlyNumber(evento.InfEvento.Id) + "-procEventoCTe.xml";
    std::string falha = falhas_eventos_[static_cast<std::size_t>(i)];
    std::string caminho;
    if (falha.empty()) {
      try {
        caminho =
            PathWithDelim(Config().Arquivos.GetPathEvento(evento.InfEvento.tpEvento, evento.InfEvento.CNPJ, {}, {})) +
            nome;
        falha = StoreRegistered(Owner(), caminho, evento.XML, VerificacaoDoEvento());
      } catch (const std::exception& e) {
        falha = ErrorMessage(e);
      }
    }
    if (!falha.empty())
      AnotarFalha("O evento registrado " + OnlyNumber(evento.InfEvento.Id) + " não foi gravado: " + falha);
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
