#include "cte/services/calls/reception.h"

#include "cte/services/calls/protocol_merge.h"
#include "foundation/compression/compression.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/kept_documents.h"
#include "platform/base64.h"

namespace tarvo::cte {

namespace {

constexpr std::size_t kTamanhoMaximo = 512000;

struct ReceptionRow {
  TModeloCTe modelo;
  int modo;  // 0: batch, 1: synchronous, 2: either
  bool v4;
  std::string_view servico;
  std::string_view acao;
};

// Service and action by model, mode and layout.
constexpr ReceptionRow kReceptions[] = {
    {moCTe, 0, false, "CteRecepcao", "/cteRecepcaoLote"},
    {moCTe, 0, true, "CteRecepcao", "/cteRecepcaoLote"},
    {moCTe, 1, true, "CTeRecepcaoSincV4", "/cteRecepcao"},
    {moCTe, 1, false, "CteRecepcaoSinc", "/cteRecepcaoSinc"},
    {moCTeOS, 2, true, "CTeRecepcaoOSV4", "/cteRecepcaoOS"},
    {moCTeOS, 2, false, "CteRecepcaoOS", "/cteOSRecepcao"},
    {moGTVe, 2, true, "CTeRecepcaoGTVeV4", "/cteRecepcaoGTVe"},
    {moGTVe, 2, false, "CTeRecepcaoGTVe", "/cteRecepcaoGTVe"},
};

}  // namespace

bool TretEnvCTe::LerXml() {
  try {
    const XmlElement document = XmlElement::Document(Leitor.Arquivo());
    XmlElement root = document.Find("retEnviCte");
    if (!root) root = document.Find("retEnviCTe");
    if (!root) return false;
    versao = root.Attribute("versao");
    tpAmb = root.Code("tpAmb", kAmbientes);
    cUF = root.Int("cUF");
    verAplic = root.Text("verAplic");
    cStat = root.Int("cStat");
    xMotivo = root.Text("xMotivo");
    const XmlElement rec = root.Find("infRec");
    infRec.nRec = rec.Text("nRec");
    infRec.dhRecbto = rec.DateAndTime("dhRecbto");
    infRec.tMed = rec.Int("tMed");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

TCTeRecepcao::TCTeRecepcao(TZarqCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner),
      conhecimentos_(conhecimentos),
      retorno_(std::make_unique<TretEnvCTe>()),
      retorno_sincrono_(std::make_unique<TRetConsSitCTe>()) {}

void TCTeRecepcao::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeRecepcao);
  SetLayout(LayCTeRecepcao);
  ArqEnv = "env-lot";
  ArqResp = "rec";
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  Recibo.clear();
  Protocolo.clear();
  TMed = 0;
  cStat = 0;
  dhRecbto = {};
  TpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
  retorno_ = std::make_unique<TretEnvCTe>();
  retorno_sincrono_ = std::make_unique<TRetConsSitCTe>();
}

void TCTeRecepcao::InicializarServico() {
  if (VersaoDFConfig() == ve400) Sincrono = true;
  versao_df_ = VersaoDoLote(conhecimentos_);
  TCTeWebService::InicializarServico();
}

void TCTeRecepcao::DefinirURL() {
  switch (Config().Geral.ModeloDF()) {
    case moCTeOS:
      SetLayout(LayCTeRecepcaoOS);
      AplicarRegraCabecalho();
      break;
    case moGTVe:
      SetLayout(LayCTeRecepcaoGTVe);
      HeaderElement.clear();
      break;
    default:
      SetLayout(Sincrono ? LayCTeRecepcaoSinc : LayCTeRecepcao);
      if (Sincrono) {
        HeaderElement.clear();
      } else {
        AplicarRegraCabecalho();
      }
      break;
  }
  int cuf = 0;
  DefinirURLDocumento(versao_df_, conhecimentos_, cuf, TpAmb);
  cUF = cuf;
}

void TCTeRecepcao::DefinirServicoEAction() {
  const TModeloCTe modelo = Config().Geral.ModeloDF();
  const bool v4 = VersaoDFConfig() == ve400;
  const int modo = Sincrono ? 1 : 0;
  for (const ReceptionRow& row : kReceptions) {
    if (row.modelo == modelo && (row.modo == 2 || row.modo == modo) && row.v4 == v4) {
      Servico = GetUrlWsd() + std::string(row.servico);
      SoapAction = Servico + std::string(row.acao);
      return;
    }
  }
}

std::string TCTeRecepcao::DocumentElement(Conhecimento& doc) const {
  const std::string nome = ModeloCTeToPrefixo(Config().Geral.ModeloDF());
  const std::string& assinado = doc.XMLAssinado();
  // The element whole, cut from the signed text: the authoriser compares digests.
  return std::string(CutElement(assinado, nome));
}

void TCTeRecepcao::LimitarUmDocumento(std::string_view descricao) {
  if (conhecimentos_.Count() > 1) {
    GerarException("ERRO: Conjunto de " + std::string(descricao) + " transmitidos (máximo de 1 " +
                   std::string(descricao) + ") excedido. Quantidade atual: " + std::to_string(conhecimentos_.Count()));
  }
}

void TCTeRecepcao::Compactar() {
  msg_unzip_ = DadosMsg;
  DadosMsg = platform::Base64Encode(GZipCompress(DadosMsg));
}

void TCTeRecepcao::DefinirDadosMsg() {
  const TModeloCTe modelo = Config().Geral.ModeloDF();
  DadosMsg.clear();
  msg_unzip_.clear();
  if (EnvioEmLote()) {
    std::string documentos;
    for (Conhecimento& doc : conhecimentos_) documentos += DocumentElement(doc);
    DadosMsg = "<" + XmlTag("enviCTe", {{"xmlns", kNamespaceCTe}, {"versao", VersaoServico}}) + "><idLote>" + Lote +
               "</idLote>" + documentos + "</enviCTe>";
  } else {
    LimitarUmDocumento(modelo == moCTeOS ? "CT-e OS" : modelo == moGTVe ? "GTV-e" : "CT-e");
    if (conhecimentos_.Count() > 0) DadosMsg = DocumentElement(conhecimentos_[0]);
    if (modelo != moCTeOS || VersaoDFConfig() == ve400) Compactar();
  }
  // The limit counts characters: an uncompressed document with accents is longer in bytes.
  const std::size_t tamanho = Utf8Length(DadosMsg);
  if (tamanho > kTamanhoMaximo) {
    GerarException("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " + std::to_string(tamanho / 1024) +
                   " Kbytes");
  }
  Recibo.clear();
}

bool TCTeRecepcao::TratarResposta() {
  RetWS = FirstReplyContent(
      RetornoWS, {"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult", "cteRecepcaoOSCTResult",
                  "cteRecepcaoSincResult", "CTeRecepcaoGTVeResult", "cteRecepcaoResult"});
  if (EnvioEmLote()) {
    retorno_->Leitor.SetArquivo(TextForReader(RetWS));
    ExigirResposta(retorno_->LerXml());
    versao = retorno_->versao;
    TpAmb = retorno_->tpAmb;
    verAplic = retorno_->verAplic;
    cStat = retorno_->cStat;
    xMotivo = retorno_->xMotivo;
    Msg = xMotivo;
    cUF = retorno_->cUF;
    dhRecbto = retorno_->infRec.dhRecbto;
    TMed = retorno_->infRec.tMed;
    Recibo = DigitsForFileName(retorno_->infRec.nRec);
    return cStat == 103;
  }
  return MergeSincrono();
}

bool TCTeRecepcao::MergeSincrono() {
  const TModeloCTe modelo = Config().Geral.ModeloDF();
  std::vector<std::string_view> raizes{"retCTe"};
  if (modelo == moCTeOS) raizes = {"retCTeOS", "retEnviOS", "retConsReciCTe"};
  if (modelo == moGTVe) raizes = {"retGTVe"};
  std::string texto = TextForReader(RetWS);
  for (std::string_view raiz : raizes) {
    if (texto.find(raiz) == std::string::npos) continue;
    texto = FastStringReplace(texto, raiz, "retConsSitCTe", true, true);
    break;
  }
  TRetConsSitCTe& r = *retorno_sincrono_;
  r.Leitor.SetArquivo(texto);
  ExigirResposta(r.LerXml());
  const TProcCTe& p = r.protCTe;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  cStat = p.cStat > 0 ? p.cStat : r.cStat;
  xMotivo = p.xMotivo.empty() ? r.xMotivo : p.xMotivo;
  Msg = xMotivo;
  if (!TZarqCTe::cStatProcessado(p.cStat)) return false;

  Conhecimento* doc = DocumentoDaChave(conhecimentos_, p.chCTe);
  if (doc == nullptr) {
    // A protocol of another document is none of this one's: nothing of it is taken, and the host hears why.
    Msg = ProtocoloDeOutroDocumento(p.chCTe, conhecimentos_.Count() > 0 ? conhecimentos_[0].NumID() : std::string());
    return false;
  }
  Protocolo = p.nProt;
  // A duplicate answered with the protocol of another signed text of this key: that text is stored as processed, and
  // the document sent stays as it was.
  std::string aviso;
  if (AutorizouOutroDocumento(Owner(), *doc, p.digVal, r.XMLprotCTe, VersaoServico, aviso)) {
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Msg = xMotivo + "\r\n" + aviso;
    return false;
  }
  // A duplicate answered with the protocol of a text of this key that no store holds: the authority's answer reaches
  // the host, with why nothing was stored, and the document sent stays as it was.
  if (!TZarqCTe::cStatProcessado(r.cStat) && DigestNaoConfere(Owner(), *doc, p.digVal, false)) {
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Msg = xMotivo + "\r\n" + AuthorisedDocumentNotFound(doc->NumID(), Config().Arquivos.Salvar, aviso);
    return false;
  }
  VerificarDigest(Owner(), *doc, p.digVal, false);
  TProcCTe& proc = doc->CTe().procCTe;
  CopiarProtocolo(proc, p, p.chCTe);
  proc.tpAmb = r.tpAmb;
  proc.verAplic = r.verAplic;
  JuntarESalvar(Owner(), *doc, doc->XMLAssinado(), r.XMLprotCTe, VersaoServico);
  return true;
}

std::string TCTeRecepcao::GerarPrefixoArquivo() {
  if (Config().Geral.ModeloDF() != moCTeOS && !Sincrono) return DigitsForFileName(Lote);
  if (!Recibo.empty()) {
    ArqResp = "pro-rec";
    return DigitsForFileName(Recibo);
  }
  ArqResp = "pro-lot";
  return DigitsForFileName(Lote);
}

std::string TCTeRecepcao::GerarMsgLog() {
  const auto header = [&](int status, const std::string& motivo) {
    return LogLines({{"Versão Layout: %s ", versao},
                     {"Ambiente: %s ", TpAmbToStr(TpAmb)},
                     {"Versão Aplicativo: %s ", verAplic},
                     {"Status Código: %s ", std::to_string(status)},
                     {"Status Descrição: %s ", motivo},
                     {"UF: %s ", CodigoParaUF(cUF)}});
  };
  if (EnvioEmLote()) {
    return header(cStat, xMotivo) + LogLines({{"Recibo: %s ", retorno_->infRec.nRec},
                                              {"Recebimento: %s ", LogDate(retorno_->infRec.dhRecbto)},
                                              {"Tempo Médio: %s ", std::to_string(retorno_->infRec.tMed)}});
  }
  // A synchronous CT-e logs its protocol's status; a CT-e OS or GTV-e the reply's own.
  const TRetConsSitCTe& r = *retorno_sincrono_;
  const bool cte = Config().Geral.ModeloDF() == moCTe;
  const DateTime recebido = r.protCTe.dhRecbto;
  return (cte ? header(r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat, r.protCTe.xMotivo)
              : header(r.cStat, r.xMotivo)) +
         LogLines({{"dhRecbto: %s ", cte ? FormatDateTimeBr(recebido) : LogDate(recebido)}, {"chCTe: %s ", r.chCTe}});
}

}  // namespace tarvo::cte
