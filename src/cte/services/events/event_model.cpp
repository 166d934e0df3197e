/*
 * Answers the questions that depend on an event's type: its description, its printed caption, the
 * schema of its detail and the authority code it carries. The first three come from one constant
 * table searched by type, and each caller turns a missing row into its own default. The authority
 * code instead comes from the stored cOrgao or from the first two characters of the CT-e key, with
 * a separate mapping for EPEC. Nothing here changes the event, so the results follow whatever
 * tpEvento, cOrgao and chCTe hold at the moment of the call.
 */
#include "cte/services/events/event_model.h"

#include <array>
#include <charconv>

#include "foundation/text/strings.h"

namespace tarvo::cte {

// SetxCondUso copies this text into the detail whatever value it is given, so an edit here changes
// every correction letter filled through it. The extern declaration in the header gives this const
// external linkage; without it the name would be local to this source.
const std::string_view kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a prestacao "
    "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor "
    "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
    "data de emissao ou de saida.";

namespace {

// One row ties a type to its texts and schema, so a new type needs just one entry plus a higher
// array size. More rows than the size do not compile, while a size larger than the rows leaves
// zeroed entries that would match the enumerator of value 0. The views point at string literals
// and stay valid for the whole run.
struct EventTypeRow {
  TkfnTpEvento tipo;
  std::string_view descricao;  // written into requests, without accents
  std::string_view legenda;    // for printed reports
  TSchemaCTe schema;           // of the detail; schErro: no layout of its own
};

// The event types of the CT-e family. Every other type describes itself as nothing and "Não Definido".
constexpr std::array<EventTypeRow, 41> kEventTypes{{
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA", schevCCeCTe},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e", schevCancCTe},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO", schErro},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO", schErro},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO", schErro},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA", schErro},
    {teEncerramento, "Encerramento", "ENCERRAMENTO", schErro},
    {teEPEC, "EPEC", "EPEC", schevEPECCTe},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR", schErro},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL", schevRegMultimodal},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM", schErro},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId", schErro},
    {teEPECNFe, "EPEC", "EPEC", schErro},
    {teRegistroCTe, "CT-e Autorizado para NF-e", "CT-e Autorizado para NF-e", schErro},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado",
     "Registro de Passagem para NF-e Cancelado", schErro},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", "Registro de Passagem para NF-e RFID", schErro},
    {teCTeCancelado, "CT-e Cancelado", "CT-e Cancelado", schErro},
    {teMDFeCancelado, "MDF-e Cancelado", "MDF-e Cancelado", schErro},
    {teVistoriaSuframa, "Vistoria SUFRAMA", "Vistoria SUFRAMA", schErro},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
     "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", schErro},
    {teCTeAutorizado, "CT-e Autorizado", "CT-e Autorizado", schErro},
    {teMDFeAutorizado, "MDF-e Autorizado", "MDF-e Autorizado", schErro},
    {tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo", schevPrestDesacordo},
    {teGTV, "Informacoes da GTV", "Informações da GTV", schevGTV},
    {teMDFeAutorizado2, "MDF-e Autorizado", "MDF-e Autorizado", schErro},
    {teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado", schErro},
    {teAutCteComplementar, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar", schErro},
    {teCancCteComplementar, "Cancelado CTe Complementar", "Cancelado CTe Complementar", schErro},
    {teCTeSubstituicao, "CTe de Substituicao", "CTe de Substituicao", schErro},
    {teCTeAnulacao, "CTe de Anulacao", "CTe de Anulacao", schErro},
    {teLiberacaoEPEC, "Liberacao de EPEC", "Liberacao de EPEC", schErro},
    {teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", "Liberacao Prazo Cancelamento", schErro},
    {teAutorizadoRedespacho, "Autorizado Redespacho", "Autorizado Redespacho", schErro},
    {teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", "Autorizado Redespacho Intermediario", schErro},
    {teAutorizadoSubcontratacao, "Autorizado Subcontratacao", "Autorizado Subcontratacao", schErro},
    {teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", "Autorizado Servico Vinculado Multimodal",
     schErro},
    {teComprEntrega, "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e", schevCECTe},
    {teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e",
     "Cancelamento do Comprovante de Entrega do CT-e", schevCancCECTe},
    {teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo",
     "Cancelamento Prestacao do Servico em Desacordo", schevCancPrestDesacordo},
    {teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", "Insucesso na Entrega do CT-e", schevIECTe},
    {teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e",
     "Cancelamento do Insucesso de Entrega do CT-e", schevCancIECTe},
}};

// A linear search in which the first matching row wins, so a type should be listed once. The
// pointer refers to the constant table and never dangles; null means the type is not listed, and
// callers must test it before reading the row.
const EventTypeRow* FindType(TkfnTpEvento tipo) {
  for (const EventTypeRow& row : kEventTypes) {
    if (row.tipo == tipo) return &row;
  }
  return nullptr;
}

// The first two characters as a number; 0 when they are none.
int KeyState(std::string_view chave) {
  // An empty key is fine here: substr at position 0 yields an empty view instead of throwing, and
  // the parse then fails into 0.
  const std::string_view head = chave.substr(0, 2);
  int value = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
  // The end check rejects a partly numeric head: "35" gives 35, but "4A" stops after the 4 and
  // gives 0 rather than 4.
  return error == std::errc() && end == head.data() + head.size() ? value : 0;
}

// The contingency authoriser that takes the EPEC of a state.
int ContingencyAuthoriser(int state) {
  // States 26, 35, 50 and 51 go to 43 and the other served ones to 35. State 0, which KeyState
  // returns for an unreadable key, also gives 35, so an EPEC with an empty key still carries a
  // code.
  switch (state) {
    case 26:
    case 35:
    case 50:
    case 51:
      return 43;
    case 0:
    case 52:
    case 53:
      return 35;
    default:
      break;
  }
  // The ranges leave out 26, 35 and 50 to 53 because the switch has already returned for them. A
  // number in no range, such as 99, gives 0.
  const bool served = (state >= 11 && state <= 17) || (state >= 21 && state <= 25) || (state >= 27 && state <= 29) ||
                      (state >= 31 && state <= 33) || (state >= 41 && state <= 43);
  return served ? 35 : 0;
}

}  // namespace

// For EPEC the stored cOrgao is ignored even when set: a key starting with 35 gives 43. For other
// types a stored 91 is returned as it is, and a stored 0 falls back to the key's state, here 35.
// The key must therefore be filled in before this is called.
int TInfEvento::getcOrgao() const {
  if (tpEvento == teEPEC) return ContingencyAuthoriser(KeyState(chCTe));
  return cOrgao != 0 ? cOrgao : KeyState(chCTe);
}

std::string TInfEvento::DescEvento() const {
  const EventTypeRow* row = FindType(tpEvento);
  return row ? ZarqStr(row->descricao) : std::string();
}

// The code comes from TpEventoToStr and not from the table, so having a code and having a
// description are separate matters. An exception from the conversion becomes an empty string, and
// callers need no handler for it.
std::string TInfEvento::TipoEvento() const {
  try {
    return TpEventoToStr(tpEvento);
  } catch (const std::exception&) {
    return {};
  }
}

// Static, so a report can caption a type without building an event. The result is a copy of the
// accented legend, not the unaccented text that DescEvento returns.
std::string TInfEvento::DescricaoTipoEvento(TkfnTpEvento tipo) {
  const EventTypeRow* row = FindType(tipo);
  return row ? std::string(row->legenda) : std::string("Não Definido");
}

// schErro covers two cases that the caller cannot tell apart: a type missing from the table, and a
// listed one such as teEncerramento whose row has no schema.
TSchemaCTe SchemaDoEvento(TkfnTpEvento tipo) {
  const EventTypeRow* row = FindType(tipo);
  return row ? row->schema : schErro;
}

}  // namespace tarvo::cte
