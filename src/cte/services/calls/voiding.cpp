#include "cte/services/calls/voiding.h"

#include <optional>
#include <vector>

#include "cte/services/events/voiding_request.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/registered_store.h"

namespace tarvo::cte {

namespace {

// The text of digits `value` zero-filled on the left to `width`.
std::string ZeroFilled(const std::string& value, std::size_t width) {
  return value.size() < width ? std::string(width - value.size(), '0') + value : value;
}

// The answer's infInut: that of retInutCTe, or a bare one.
XmlElement AnswerInfo(std::string_view answer) {
  const XmlElement reply = XmlElement::Document(answer).Find("retInutCTe");
  return reply ? reply.Child("infInut") : XmlElement::Document(answer).Find("infInut");
}

}  // namespace

// The processed voiding as this system has always written it: the signed request and the authority's answer under
// ProcInutCTe. The answer repeats the range it voided, and only 102 voided it.
const RegistrationKind kInutCTe{
    kNamespaceCTe,
    "ProcInutCTe",
    "inutCTe",
    "infInut",
    "retInutCTe",
    "infInut",
    {"tpAmb", "CNPJ", "mod", "serie", "ano", "nCTIni", "nCTFin"},
    {102},
    [](const RegistrationField& field) {
      return std::vector<std::string>{"ID" + ZeroFilled(field("cUF"), 2) + OnlyNumber(field("CNPJ")) +
                                      ZeroFilled(field("mod"), 2) + ZeroFilled(field("serie"), 3) +
                                      ZeroFilled(field("nCTIni"), 9) + ZeroFilled(field("nCTFin"), 9)};
    }};

std::string VoidingAnswerDifferences(std::string_view request, std::string_view answer) {
  const XmlElement asked = XmlElement::Document(request).Find("inutCTe").Child("infInut");
  const XmlElement voided = AnswerInfo(answer);
  std::string differences;
  const auto differ = [&](const std::string& text) { differences += (differences.empty() ? "" : "; ") + text; };
  for (const std::string_view name : kInutCTe.same_fields) {
    const std::string field(name);
    const std::string mine = asked.Text(field);
    const std::string theirs = voided.Text(field);
    if (!SameFieldValue(mine, theirs)) differ(field + " " + theirs + " (pedido " + mine + ")");
  }
  if (Trim(voided.Text("nProt")).empty()) differ("sem protocolo");
  return differences;
}

void TCTeInutilizacao::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeInutilizacao);
  SetLayout(LayCTeInutilizacao);
  ArqEnv = "ped-inu";
  ArqResp = "inu";
  verAplic.clear();
  xMotivo.clear();
  versao.clear();
  XML_procInutCTe.clear();
  ID.clear();
  Protocolo.clear();
  NomeArquivo.clear();
  FalhaAoGravar.clear();
  ProtocoloMantido.clear();
  cStat = 0;
  dhRecbto = {};
  TpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
}

void TCTeInutilizacao::SetJustificativa(std::string_view value) {
  const std::string texto(Trim(value));
  // Stored first, so that a failure the handler takes leaves the text given.
  justificativa_ = texto;
  if (texto.empty()) {
    GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico");
  } else if (Utf8Length(texto) < 15) {  // characters, not bytes: accents are two bytes each
    GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 caracteres");
  }
}

void TCTeInutilizacao::DefinirURL() {
  AplicarRegraCabecalho();
  bool ok = false;
  const TModeloCTe modelo = StrToModeloCTe(ok, std::to_string(Modelo));
  if (!ok) throw EZarqCTeException("Modelo Inválido: " + std::to_string(Modelo));
  LerServico(modelo, Config().WebServices.UF(), Config().WebServices.Ambiente, VersaoCTeToDbl(VersaoDFConfig()));
}

void TCTeInutilizacao::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "CteInutilizacao";
  SoapAction = Servico + "/cteInutilizacaoCT";
}

void TCTeInutilizacao::DefinirDadosMsg() {
  TinutCTe request;
  request.tpAmb = Config().WebServices.Ambiente;
  request.cUF = Config().WebServices.UFCodigo();
  request.ano = Ano;
  request.CNPJ = CNPJ;
  request.modelo = Modelo;
  request.serie = Serie;
  request.nCTIni = NumeroInicial;
  request.nCTFin = NumeroFinal;
  request.xJust = justificativa_;
  request.Versao = VersaoServico;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  ID = request.ID;
  AssinarXML(request.Gerador.ArquivoFormatoXML, "inutCTe", "infInut", "Falha ao assinar Inutilização de numeração.");
}

bool TCTeInutilizacao::TratarResposta() {
  RetWS = ReplyContent(RetornoWS, "cteInutilizacaoCTResult");
  const std::string text = TextForReader(RetWS);
  TRetInutCTe reply;
  reply.Leitor.SetArquivo(text);
  ExigirResposta(reply.LerXml());
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  xMotivo = reply.xMotivo;
  cUF = reply.cUF;
  dhRecbto = reply.dhRecbto;
  Protocolo = reply.nProt;
  Msg = reply.xMotivo;
  // Only the authority's voiding of this very range is a processed voiding. A refusal (the range already voided,
  // say) is none, and must not take the place of the voiding stored before.
  if (cStat != 102) return false;
  // An answer that voided another range (or the same in another environment, or of another issuer) says nothing of
  // this one: none of it is taken, and the host is told why.
  const std::string differences = VoidingAnswerDifferences(DadosMsg, text);
  if (!differences.empty()) {
    cStat = 0;
    xMotivo.clear();
    Protocolo.clear();
    dhRecbto = {};
    TpAmb = Config().WebServices.Ambiente;
    cUF = Config().WebServices.UFCodigo();
    Msg = "A resposta da SEFAZ não é a desta inutilização, que não foi confirmada: " + differences;
    return false;
  }
  // The answer as the authority wrote it, unescaped and in its own namespaces, so that its signature holds.
  const std::string_view answer = CutElement(text, "retInutCTe");
  const std::string resposta =
      answer.empty() ? std::string(RemoverDeclaracaoXML(text)) : ElementInItsNamespace(text, answer);
  XML_procInutCTe = std::string(kUtf8Declaration) + "<" +
                    XmlTag("ProcInutCTe", {{"versao", VersaoServico}, {"xmlns", kNamespaceCTe}}) + ">" +
                    std::string(RemoverDeclaracaoXML(DadosMsg)) + resposta + "</ProcInutCTe>";
  // The authority voided the range: a folder or file that cannot be written must not pass for a refusal, and a
  // voiding stored before (this range voided again, say) stays as it is.
  try {
    const std::string pasta = GerarPathPorCNPJ();
    const std::string nome = GerarPrefixoArquivo() + "-procInutCTe.xml";
    NomeArquivo = pasta + nome;
    if (Config().Arquivos.Salvar) {
      const RegistrationCheck check{kInutCTe, {{"Id", ID}}, {}};
      StoreVerdict verdict;
      FalhaAoGravar = StoreAsJudged(Owner(), NomeArquivo, XML_procInutCTe, [&] {
        verdict = JudgeRegistered(NomeArquivo, XML_procInutCTe, check);
        return verdict;
      });
      if (!FalhaAoGravar.empty()) {
        NomeArquivo.clear();
      } else if (verdict.outcome == StoreVerdict::kKeep && !verdict.reason.empty()) {
        // The range was voided before: the file keeps that voiding, whose protocol the host is told. The judge has
        // just read the file; should it now fail to read, the file still holds a voiding of this range.
        std::string unreadable;
        if (const std::optional<std::string> kept = StoredText(NomeArquivo, unreadable)) {
          ProtocoloMantido = Trim(AnswerInfo(*kept).Text("nProt"));
        }
      }
    }
  } catch (const std::exception& e) {
    FalhaAoGravar = ErrorMessage(e);
    NomeArquivo.clear();
  }
  return true;
}

std::string TCTeInutilizacao::GerarPathPorCNPJ() {
  const std::string cnpj = Config().Arquivos.SepararPorCNPJ ? CNPJ : std::string();
  return PathWithDelim(Config().Arquivos.GetPathInu(cnpj, {}, DateTime::Now()));
}

std::string TCTeInutilizacao::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", versao},
                   {"Ambiente: %s ", TpAmbToStr(TpAmb)},
                   {"Versão Aplicativo: %s ", verAplic},
                   {"Status Código: %s ", std::to_string(cStat)},
                   {"Status Descrição: %s ", xMotivo},
                   {"UF: %s ", CodigoParaUF(cUF)},
                   {"Recebimento: %s ", LogDate(dhRecbto)}});
}

}  // namespace tarvo::cte
