/*
 * Writes the first event of a TEventoMDFe as eventoMDFe XML and reads such an event back into its
 * list. Two constant tables hold what depends on the type: the texts, and the detail element with
 * its schema. GerarXML computes the Id, writes the fields common to all types and calls
 * GerarDetalhe for the body inside detEvento. Reading goes through TRetEventoMDFe, whose result is
 * copied into a new item. Versao must be set before GerarXML runs, since it goes into the XML and
 * decides the form of the event's time.
 */
#include <fmt/format.h>

#include <array>

#include "foundation/core/ascii.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "mdfe/document/processed.h"
#include "mdfe/services/event_model.h"
#include "mdfe/services/event_reply.h"
#include "platform/file_system.h"

namespace tarvo::mdfe {

namespace {

// The views point at string literals, so a row owns nothing and may be copied freely.
struct EventDescription {
  TkfnTpEvento tipo;
  std::string_view desc;   // written in descEvento
  std::string_view title;  // printed on the event report; empty: the same as desc
};

// The size must equal the number of rows: with fewer rows the array ends in zeroed entries, and
// one of those could match a type in FindDescription.
constexpr std::array<EventDescription, 29> kEventDescriptions{{
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teEPECNFe, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", ""},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", ""},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", ""},
    {teCTeCancelado, "CT-e Cancelado", ""},
    {teMDFeCancelado, "MDF-e Cancelado", ""},
    {teMDFeCancelado2, "MDF-e Cancelado", ""},
    {teVistoriaSuframa, "Vistoria SUFRAMA", ""},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", ""},
    {teCTeAutorizado, "CT-e Autorizado", ""},
    {teMDFeAutorizado, "MDF-e Autorizado", ""},
    {teMDFeAutorizado2, "MDF-e Autorizado", ""},
    {teInclusaoDFe, "Inclusao DF-e", "INCLUSAO DF-e"},
    {tePagamentoOperacao, "Pagamento Operacao MDF-e", ""},
    {teEncerramentoFisco, "Encerramento Fisco", "ENCERRAMENTO FISCO"},
    {teConfirmaServMDFe, "Confirmacao Servico Transporte", ""},
    {teAlteracaoPagtoServMDFe, "Alteracao Pagamento Servico MDFe", ""},
}};

// The first matching row wins. Null means that the table lacks the type, which both callers turn
// into a text of their own.
const EventDescription* FindDescription(TkfnTpEvento tipo) {
  for (const EventDescription& row : kEventDescriptions) {
    if (row.tipo == tipo) return &row;
  }
  return nullptr;
}

// The element names must stay equal to the groups that GerarDetalhe opens: the event service looks
// the detail up by this name to check it against the schema beside it.
constexpr std::array<EventDetail, 7> kEventDetails{{
    {teCancelamento, "evCancMDFe", schevCancMDFe},
    {teEncerramento, "evEncMDFe", schevEncMDFe},
    {teInclusaoCondutor, "evIncCondutorMDFe", schevIncCondutorMDFe},
    {teInclusaoDFe, "evIncDFeMDFe", schevInclusaoDFeMDFe},
    {tePagamentoOperacao, "evPagtoOperMDFe", schevPagtoOperMDFe},
    {teConfirmaServMDFe, "evConfirmaServMDFe", schevConfirmaServMDFe},
    {teAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe", schevAlteracaoPagtoServMDFe},
}};

}  // namespace

// The result points into a constant table, so it stays valid and must not be freed. Null tells the
// service that the type has no detail schema.
const EventDetail* FindEventDetail(TkfnTpEvento tipo) {
  for (const EventDetail& row : kEventDetails) {
    if (row.tipo == tipo) return &row;
  }
  return nullptr;
}

// With cOrgao 0, a key that begins with "35" gives 3 * 10 + 5 = 35. The key is read as stored, so
// one that is shorter than two characters or begins with a letter gives 0.
int TInfEvento::Orgao() const {
  if (cOrgao != 0) return cOrgao;
  const std::string_view key(chMDFe);
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (key.size() < 2 || !digit(key[0]) || !digit(key[1])) return 0;
  return (key[0] - '0') * 10 + (key[1] - '0');
}

std::string TInfEvento::TipoEvento() const { return TpEventoToStr(tpEvento); }

// A type outside the table gives an empty text, not an error.
std::string TInfEvento::DescEventoDe(TkfnTpEvento tipo) {
  const EventDescription* row = FindDescription(tipo);
  return row ? std::string(row->desc) : std::string();
}

// Falls back from title to desc: teCTeCancelado has an empty title and so gives "CT-e Cancelado".
std::string TInfEvento::DescricaoTipoEvento(TkfnTpEvento tipo) {
  const EventDescription* row = FindDescription(tipo);
  if (!row) return "Não Definido";
  return std::string(row->title.empty() ? row->desc : row->title);
}

// The generator is a member used again by each call, so it is cleared before anything else. An
// empty list counts as success and writes nothing. The item is taken by reference because the
// computed Id must stay in the event.
bool TEventoMDFe::GerarXML() {
  TGerador& g = Gerador;
  g.Clear();
  if (Evento.Count() == 0) return true;
  TInfEventoCollectionItem& item = Evento[0];
  TInfEvento& evento = item.InfEvento;

  g.wGrupo(XmlTag("eventoMDFe", {{"xmlns", kMDFeNamespace}, {"versao", Versao}}));
  const std::string chave = OnlyNumber(evento.chMDFe);
  // The Id is "ID", the type's code, the key's digits and the sequence, padded to two digits: 2 +
  // 6 + 44 + 2 = 54 characters, with sequence 1 written as "01". A sequence of 120 takes three
  // digits and makes 55.
  evento.Id =
      "ID" + evento.TipoEvento() + chave +
      (evento.nSeqEvento < 99 ? fmt::format("{:02d}", evento.nSeqEvento) : fmt::format("{:03d}", evento.nSeqEvento));
  g.wGrupo(XmlTag("infEvento", {{"Id", evento.Id}}));
  // 54 is the shortest complete Id, so a type without a code or a key with too few digits shows up
  // here. It is only an alert; the writing goes on.
  if (evento.Id.size() < 54) g.wAlerta("EP04", "ID", "", "ID de Evento inválido");

  g.wCampo(tcInt, "EP05", "cOrgao", 1, 2, 1, evento.Orgao());
  g.wCampo(tcStr, "EP06", "tpAmb", 1, 1, 1, TpAmbToStr(evento.tpAmb));
  std::string autor = OnlyNumber(evento.CNPJCPF);
  // For a key whose series is 910 to 969, a 14-digit author is taken as a CPF behind three extra
  // digits: substr(3, 11) keeps the last eleven. This must come before the length test below,
  // which chooses between the CPF and the CNPJ element.
  if (autor.size() == 14) {
    const int serie = ExtrairSerieChaveAcesso(chave);
    if (serie >= 910 && serie <= 969) autor = autor.substr(3, 11);
  }
  if (autor.size() == 11) {
    g.wCampo(tcStr, "EP07", "CPF", 11, 11, 1, autor);
    if (!ValidarCPF(autor)) g.wAlerta("HP11", "CPF", "CPF", kAlertInvalid);
  } else if (autor.size() == 14) {
    g.wCampo(tcStr, "EP07", "CNPJ", 14, 14, 1, autor);
    if (!ValidarCNPJ(autor)) g.wAlerta("HP10", "CNPJ", "CNPJ(MF)", kAlertInvalid);
  }
  // The key is written as stored, while the Id above uses its digits only.
  g.wCampo(tcStr, "EP08", "chMDFe", 44, 44, 1, evento.chMDFe);
  if (!ValidarChave(evento.chMDFe)) g.wAlerta("EP08", "chMDFe", "", "Chave de MDFe inválida");
  // In the mask "nn" stands for the minutes, as "mm" is the month. The text has 19 characters;
  // layout 3.00 adds the offset of the authority's state, such as -03:00, which gives the 25 that
  // the field allows.
  std::string dh = FormatDateTimeMask(evento.dhEvento, "yyyy-mm-dd\"T\"hh:nn:ss", '-', ':');
  if (Versao == "3.00") dh += GetUTC(CodigoParaUF(evento.Orgao()), evento.dhEvento);
  g.wCampo(tcStr, "EP09", "dhEvento", 1, 25, 1, dh);
  g.wCampo(tcInt, "EP10", "tpEvento", 6, 6, 1, evento.TipoEvento());
  g.wCampo(tcInt, "EP11", "nSeqEvento", 1, 3, 1, evento.nSeqEvento);

  // The group stays open while GerarDetalhe writes into it, so each branch there must close every
  // group that it opens.
  g.wGrupo(XmlTag("detEvento", {{"versaoEvento", Versao}}));
  GerarDetalhe(evento);
  g.CloseGroup("detEvento");
  g.CloseGroup("infEvento");
  // Only an event that already carries a signature, such as one read by LerXML, has it written
  // again. The events that the service builds have none here and are signed afterwards. The
  // indentation setting is handed on so that both parts are laid out alike.
  if (!item.signature.URI.empty()) {
    item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
    item.signature.AppendTo(g);
  }
  g.CloseGroup("eventoMDFe");
  return g.ListaDeAlertas.empty();
}

// Each branch writes its fields in the order in which they must appear in the XML. A field added
// here must also be copied in the service's CopyForType, or it is sent with its default value.
void TEventoMDFe::GerarDetalhe(const TInfEvento& evento) {
  TGerador& g = Gerador;
  const TDetEvento& det = evento.detEvento;
  const std::string desc = evento.DescEvento();
  switch (evento.tpEvento) {
    case teCancelamento:
      g.wGrupo("evCancMDFe");
      g.wCampo(tcStr, "EP02", "descEvento", 5, 12, 1, desc);
      g.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, det.nProt);
      g.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, det.xJust);
      g.CloseGroup("evCancMDFe");
      break;
    case teEncerramento:
      g.wGrupo("evEncMDFe");
      g.wCampo(tcStr, "EP02", "descEvento", 5, 12, 1, desc);
      g.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, det.nProt);
      g.wCampo(tcDat, "EP04", "dtEnc", 10, 10, 1, det.dtEnc);
      g.wCampo(tcInt, "EP05", "cUF", 2, 2, 1, det.cUF);
      g.wCampo(tcInt, "EP06", "cMun", 7, 7, 1, det.cMun);
      g.CloseGroup("evEncMDFe");
      break;
    case teInclusaoCondutor:
      g.wGrupo("evIncCondutorMDFe");
      // The upper bound fits the table's text: "Inclusao Condutor" has exactly 17 characters. A
      // longer text there needs a larger bound here.
      g.wCampo(tcStr, "EP02", "descEvento", 5, 17, 1, desc);
      g.wGrupo("condutor");
      g.wCampo(tcStr, "EP04", "xNome", 2, 60, 1, det.xNome);
      g.wCampo(tcStr, "EP05", "CPF", 11, 11, 1, det.CPF);
      g.CloseGroup("condutor");
      g.CloseGroup("evIncCondutorMDFe");
      break;
    case teInclusaoDFe:
      g.wGrupo("evIncDFeMDFe");
      g.wCampo(tcStr, "HP02", "descEvento", 5, 13, 1, desc);
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, det.nProt);
      g.wCampo(tcInt, "HP04", "cMunCarrega", 7, 7, 1, det.cMunCarrega);
      g.wCampo(tcStr, "HP05", "xMunCarrega", 2, 60, 1, det.xMunCarrega);
      // The lambda runs for each document of the list; ReadRequest reads the same three names
      // back.
      g.wLista({"infDoc", "HP06"}, det.infDoc, [&](const TInfDocEventoCollectionItem& doc) {
        g.wCampo(tcInt, "HP07", "cMunDescarga", 7, 7, 1, doc.cMunDescarga);
        g.wCampo(tcStr, "HP08", "xMunDescarga", 2, 60, 1, doc.xMunDescarga);
        g.wCampo(tcStr, "HP09", "chNFe", 44, 44, 1, doc.chNFe);
      });
      g.CloseGroup("evIncDFeMDFe");
      break;
    case tePagamentoOperacao:
      g.wGrupo("evPagtoOperMDFe");
      g.wCampo(tcStr, "HP02", "descEvento", 5, 24, 1, desc);
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, det.nProt);
      g.wGrupo("infViagens");
      // Both numbers have a fixed width of five digits, so 3 is written as 00003. The padding is
      // done here because the values are plain integers.
      g.wCampo(tcInt, "HP05", "qtdViagens", 5, 5, 1, fmt::format("{:05d}", det.infViagens.qtdViagens));
      g.wCampo(tcInt, "HP06", "nroViagem", 5, 5, 1, fmt::format("{:05d}", det.infViagens.nroViagem));
      g.CloseGroup("infViagens");
      // All payments are written here, whereas the change of payment below takes only the first.
      for (const TinfPagCollectionItem& pag : det.infPag) WritePayment(g, pag, PaymentIn::kEvent);
      g.CloseGroup("evPagtoOperMDFe");
      break;
    case teConfirmaServMDFe:
      g.wGrupo("evConfirmaServMDFe");
      g.wCampo(tcStr, "HP02", "descEvento", 5, 24, 1, desc);
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, det.nProt);
      g.CloseGroup("evConfirmaServMDFe");
      break;
    case teAlteracaoPagtoServMDFe:
      g.wGrupo("evAlteracaoPagtoServMDFe");
      g.wCampo(tcStr, "HP02", "descEvento", 5, 24, 1, desc);
      g.wCampo(tcStr, "HP03", "nProt", 15, 15, 1, det.nProt);
      if (det.infPag.Count() > 0) WritePayment(g, det.infPag[0], PaymentIn::kEvent);
      g.CloseGroup("evAlteracaoPagtoServMDFe");
      break;
    // A type without a detail writes nothing, which leaves detEvento without a body.
    default:
      break;
  }
}

bool TEventoMDFe::LerXML(const std::string& arquivo) { return LerXMLFromString(platform::ReadWholeFile(arquivo)); }

// The item is added whatever the result: LerXml returns false instead of throwing, and the new
// item then holds defaults or what was read up to the failure. Callers must look at the result
// before they use it.
bool TEventoMDFe::LerXMLFromString(std::string_view xml) {
  TRetEventoMDFe reader;
  reader.Leitor.SetArquivo(TextForReader(xml));
  const bool result = reader.LerXml();
  TInfEventoCollectionItem& item = Evento.New();
  TInfEvento& evento = item.InfEvento;
  const TInfEvento& lido = reader.InfEvento;
  evento.Id = lido.Id;
  // The resolved authority is stored, so an event without cOrgao gets the state of its key.
  evento.cOrgao = lido.Orgao();
  evento.tpAmb = lido.tpAmb;
  evento.CNPJCPF = lido.CNPJCPF;
  evento.chMDFe = lido.chMDFe;
  evento.dhEvento = lido.dhEvento;
  evento.tpEvento = lido.tpEvento;
  evento.nSeqEvento = lido.nSeqEvento;
  evento.versaoEvento = lido.versaoEvento;
  evento.detEvento = lido.detEvento;
  item.signature.Assign(reader.signature);
  // Only the first answer is kept, as the item stands for one event.
  if (reader.retEvento.Count() > 0) item.RetInfEvento = reader.retEvento[0].RetInfEvento;
  return result;
}

// The suffix follows the parameter, not the type of the first event. An empty list gives the
// suffix alone, such as "-can-eve.xml".
std::string TEventoMDFe::ObterNomeArquivo(TkfnTpEvento tipo) const {
  const std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chMDFe : std::string();
  switch (tipo) {
    case teCancelamento:
      return chave + "-can-eve.xml";
    case teEncerramento:
      return chave + "-ped-eve.xml";
    case teInclusaoCondutor:
    case teInclusaoDFe:
      return chave + "-inc-eve.xml";
    default:
      throw EventoException("Obter nome do arquivo de Evento não Implementado!");
  }
}

}  // namespace tarvo::mdfe
