#include "cte/services/calls/receipt.h"

#include "cte/services/calls/protocol_merge.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/receipt_polling.h"

namespace tarvo::cte {

TCTeReciboBase::TCTeReciboBase(TZarqCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), conhecimentos_(conhecimentos), retorno_(std::make_unique<TRetConsReciDFe>("CTe")) {}

void TCTeReciboBase::Clear() {
  TCTeWebService::Clear();
  SetLayout(LayCTeRetRecepcao);
  ArqEnv = "ped-rec";
  ArqResp = "pro-rec";
  verAplic.clear();
  xMotivo.clear();
  versao.clear();
  xMsg.clear();
  cStat = 0;
  cMsg = 0;
  TpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
  retorno_ = std::make_unique<TRetConsReciDFe>("CTe");
}

void TCTeReciboBase::InicializarServico() {
  versao_df_ = VersaoDoLote(conhecimentos_);
  TCTeWebService::InicializarServico();
}

void TCTeReciboBase::DefinirURL() {
  AplicarRegraCabecalho();
  SetLayout(LayCTeRetRecepcao);
  int cuf = 0;
  DefinirURLDocumento(versao_df_, conhecimentos_, cuf, TpAmb);
  cUF = cuf;
}

void TCTeReciboBase::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "CteRetRecepcao";
  SoapAction = Servico + "/cteRetRecepcao";
}

void TCTeReciboBase::DefinirDadosMsg() {
  TConsReciDFe request(VersaoServico, std::string("xmlns=\"") + kNamespaceCTe + "\"", "CTe");
  request.tpAmb = TpAmb;
  request.nRec = Recibo;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  DadosMsg = request.Gerador.ArquivoFormatoXML;
}

void TCTeReciboBase::LerResposta() {
  RetWS = ReplyContent(RetornoWS, "cteRetRecepcaoResult");
  retorno_->Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(retorno_->LerXML());
  versao = retorno_->versao;
  TpAmb = retorno_->tpAmb;
  verAplic = retorno_->verAplic;
  cStat = retorno_->cStat;
  cUF = retorno_->cUF;
  xMotivo = retorno_->xMotivo;
  Msg = xMotivo;
  cMsg = retorno_->cMsg;
  xMsg = retorno_->xMsg;
}

std::string TCTeReciboBase::LogDaResposta(int lines) const {
  const TRetConsReciDFe& r = *retorno_;
  std::string text = LogLines({{"Versão Layout: %s ", r.versao},
                               {"Ambiente: %s ", TpAmbToStr(r.tpAmb)},
                               {"Versão Aplicativo: %s ", r.verAplic},
                               {"Recibo: %s ", r.nRec},
                               {"Status Código: %s ", std::to_string(r.cStat)},
                               {"Status Descrição: %s ", r.xMotivo},
                               {"UF: %s ", CodigoParaUF(r.cUF)}});
  if (lines > 7) text += LogLines({{"cMsg: %s ", std::to_string(r.cMsg)}, {"xMsg: %s ", r.xMsg}});
  return text;
}

void TCTeRetRecepcao::Clear() {
  // The documents lose what the previous answer merged into them: a new batch is about to be asked for.
  if (retorno_) {
    for (const TProtDFeCollectionItem& prot : retorno_->ProtDFe) {
      for (Conhecimento& doc : conhecimentos_) {
        if (doc.NumID() != OnlyNumber(prot.chDFe)) continue;
        TProcCTe& proc = doc.CTe().procCTe;
        proc.verAplic.clear();
        proc.chCTe.clear();
        proc.nProt.clear();
        proc.digVal.clear();
        proc.xMotivo.clear();
        proc.dhRecbto = {};
        proc.cStat = 0;
      }
    }
  }
  TCTeReciboBase::Clear();
  SetStatus(stCTeRetRecepcao);
}

void TCTeRetRecepcao::GerarException(std::string_view msg, const std::exception* cause) {
  TCTeReciboBase::GerarException(msg, cause);
  failure_handled_ = true;  // reached only when the log handler took it
}

bool TCTeRetRecepcao::TratarResposta() {
  LerResposta();
  return cStat == 105;
}

bool TCTeRetRecepcao::Executar() {
  struct BackToIdle {
    TZarqCTe& owner;
    ~BackToIdle() { owner.SetStatus(stCTeIdle); }
  } idle{Owner()};
  Owner().SetStatus(stCTeRetRecepcao);
  failure_handled_ = false;
  PollReceipt(
      Config().WebServices, [this] { return TDFeWebService::Executar(); }, [this] { return failure_handled_; });
  if (failure_handled_) return false;
  return retorno_->cStat == 104 && TratarRespostaFinal();
}

bool TCTeRetRecepcao::TratarRespostaFinal() {
  const TProtDFeCollection& protocolos = retorno_->ProtDFe;
  // The fields of the service come from the first protocol of a document of the lot; one of another document is
  // named, and nothing of it is taken.
  const TProtDFeCollectionItem* primeiro = nullptr;
  std::string alheios;
  for (const TProtDFeCollectionItem& prot : protocolos) {
    Conhecimento* doc = DocumentoDaChave(conhecimentos_, prot.chDFe);
    if (doc == nullptr) {
      alheios += ProtocoloDeOutroDocumento(prot.chDFe, {}) + "\r\n";
      continue;
    }
    if (primeiro == nullptr) primeiro = &prot;
    std::string aviso;
    if (TZarqCTe::cStatProcessado(prot.cStat) &&
        AutorizouOutroDocumento(Owner(), *doc, prot.digVal, prot.XMLprotDFe, VersaoServico, aviso)) {
      doc->CTe().procCTe.xMotivo = aviso;
      continue;
    }
    // A protocol of a text of this key that no store holds is said for this document; the rest of the lot goes on.
    if (DigestNaoConfere(Owner(), *doc, prot.digVal, false)) {
      doc->CTe().procCTe.xMotivo = AuthorisedDocumentNotFound(doc->NumID(), Config().Arquivos.Salvar, aviso);
      continue;
    }
    TProcCTe& proc = doc->CTe().procCTe;
    proc.tpAmb = prot.tpAmb;
    proc.verAplic = prot.verAplic;
    proc.chCTe = prot.chDFe;
    proc.dhRecbto = prot.dhRecbto;
    proc.nProt = prot.nProt;
    proc.digVal = prot.digVal;
    proc.cStat = prot.cStat;
    proc.xMotivo = prot.xMotivo;
    // Every processed status, the three denials included, keeps its protocol in the processed document.
    // A document that cannot be stored keeps its answer, and the rest of the lot goes on.
    if (TZarqCTe::cStatProcessado(prot.cStat)) {
      JuntarESalvar(Owner(), *doc, doc->XMLAssinado(), prot.XMLprotDFe, VersaoServico);
    }
  }
  if (primeiro != nullptr) {
    Msg = primeiro->xMotivo;
    xMotivo = Msg;
  }
  bool algum = false;
  std::string pendentes;
  for (Conhecimento& doc : conhecimentos_) {
    if (doc.Confirmado()) {
      algum = true;
    } else {
      pendentes += std::to_string(doc.CTe().ide.nCT) + "->" + std::to_string(doc.cStat()) + "-" + doc.Msg() + "\r\n";
    }
  }
  if (!pendentes.empty()) Msg = ZarqStr("Conhecimento(s) não confirmados:") + "\r\n" + alheios + pendentes;
  if (primeiro != nullptr) {
    ChaveCTe = primeiro->chDFe;
    Protocolo = primeiro->nProt;
    cStat = primeiro->cStat;
  }
  return algum;
}

void TCTeRecibo::Clear() {
  TCTeReciboBase::Clear();
  SetStatus(stCTeRecibo);
}

bool TCTeRecibo::TratarResposta() {
  LerResposta();
  return cStat == 104;
}

}  // namespace tarvo::cte
