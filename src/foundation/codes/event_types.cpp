/*
 * Converts event types to their codes and short names, and codes back to types. Writing indexes
 * one table by ordinal and needs no document family. Reading does need one, because families share
 * codes: "110112" is teCancSubst for an NF-e and teEncerramento for an MDF-e. Each family
 * therefore has its own reading table and converter, and a registry finds the converter by the
 * family's name. The registry starts with three families and takes more through
 * RegisterStrToTpEventoDFe, which has to run before a code of the added family is read.
 */
#include "foundation/codes/event_types.h"

#include <cstddef>
#include <iterator>
#include <vector>

#include "foundation/core/ascii.h"
#include "foundation/core/code_table.h"

namespace tarvo {
namespace {

// One event type as it is written. `code` need not be unique: "110115" belongs to both
// teNaoEmbarque and teInclusaoDFe, so a type cannot be found from its code in this table.
struct EventType {
  TkfnTpEvento value;
  std::string_view code;
  std::string_view short_name;
};

// Indexed by ordinal. Nine types have no short name.
constexpr EventType kEventTypes[] = {
    {teNaoMapeado, "-99999", "NaoMapeado"},
    {teCCe, "110110", "CCe"},
    {teCancelamento, "110111", "Cancelamento"},
    {teManifDestConfirmacao, "210200", "ManifDestConfirmacao"},
    {teManifDestCiencia, "210210", "ManifDestCiencia"},
    {teManifDestDesconhecimento, "210220", "ManifDestDesconhecimento"},
    {teManifDestOperNaoRealizada, "210240", "ManifDestOperNaoRealizada"},
    {teEncerramento, "110112", "Encerramento"},
    {teEPEC, "110113", "EPEC"},
    {teInclusaoCondutor, "110114", "InclusaoCondutor"},
    {teMultiModal, "110160", "MultiModal"},
    {teRegistroPassagem, "310620", "RegistroPassagem"},
    {teRegistroPassagemBRId, "510620", "RegistroPassagemBRId"},
    {teEPECNFe, "110140", "EPECNFe"},
    {teRegistroCTe, "610600", "RegistroCTe"},
    {teRegistroPassagemNFeCancelado, "610501", "RegistroPassagemNFeCancelado"},
    {teRegistroPassagemNFeRFID, "610550", "RegistroPassagemNFeRFID"},
    {teCTeCancelado, "610601", "CTeCancelado"},
    {teMDFeCancelado, "610611", "MDFeCancelado"},
    {teVistoriaSuframa, "990900", "VistoriaSuframa"},
    {tePedProrrog1, "111500", "PedProrrog1"},
    {tePedProrrog2, "111501", "PedProrrog2"},
    {teCanPedProrrog1, "111502", "CanPedProrrog1"},
    {teCanPedProrrog2, "111503", "CanPedProrrog2"},
    {teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
    {teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
    {teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
    {teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
    {teRegistroPassagemNFe, "610500", "RegistroPassagemNFe"},
    {teConfInternalizacao, "990910", "ConfInternalizacao"},
    {teCTeAutorizado, "000000", "CTeAutorizado"},
    {teMDFeAutorizado, "610610", "MDFeAutorizado"},
    {tePrestDesacordo, "610110", "PrestDesacordo"},
    {teGTV, "110170", "GTV"},
    {teMDFeAutorizado2, "310610", "MDFeAutorizado2"},
    {teNaoEmbarque, "110115", "NaoEmbarque"},
    {teMDFeCancelado2, "310611", "MDFeCancelado2"},
    {teMDFeAutorizadoComCTe, "610614", "MDFeAutorizadoComCTe"},
    {teRegPasNfeProMDFe, "610510", "RegPasNfeProMDFe"},
    {teRegPasNfeProMDFeCte, "610514", "RegPasNfeProMDFeCte"},
    {teRegPasAutMDFeComCte, "610554", "RegPasAutMDFeComCte"},
    {teCancelamentoMDFeAutComCTe, "610615", "CancelamentoMDFeAutComCTe"},
    {teAverbacaoExportacao, "790700", "AverbacaoExportacao"},
    {teAutCteComplementar, "240130", "AutCteComplementar"},
    {teCancCteComplementar, "240131", "CancCteComplementar"},
    {teCTeSubstituicao, "240140", "CTeSubstituicao"},
    {teCTeAnulacao, "240150", "CTeAnulacao"},
    {teLiberacaoEPEC, "240160", "LiberacaoEPEC"},
    {teLiberacaoPrazoCanc, "240170", "LiberacaoPrazoCanc"},
    {teAutorizadoRedespacho, "440130", "AutorizadoRedespacho"},
    {teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
    {teAutorizadoSubcontratacao, "440150", "AutorizadoSubcontratacao"},
    {teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
    {teCancSubst, "110112", "CancelamentoPorSubstituicao"},
    {teAlteracaoPoltrona, "110116", "AlteracaoPoltrona"},
    {teComprEntrega, "110180", ""},
    {teCancComprEntrega, "110181", ""},
    {teInclusaoDFe, "110115", ""},
    {teAutorizadoSubstituicao, "240140", ""},
    {teAutorizadoAjuste, "240150", ""},
    {teLiberacaoPrazoCancelado, "240170", ""},
    {tePagamentoOperacao, "110116", ""},
    {teExcessoBagagem, "110117", "ExcessoBagagem"},
    {teEncerramentoFisco, "310112", "EncerramentoFisco"},
    {teComprEntregaNFe, "110130", "ComprEntregaNFe"},
    {teCancComprEntregaNFe, "110131", "CancComprEntregaNFe"},
    {teAtorInteressadoNFe, "110150", "AtorInteressadoNFe"},
    {teComprEntregaCTe, "610130", "ComprEntregaCTe"},
    {teCancComprEntregaCTe, "610131", "CancComprEntregaCTe"},
    {teConfirmaServMDFe, "110117", ""},
    {teAlteracaoPagtoServMDFe, "110118", ""},
    {teCancPrestDesacordo, "610111", "CancPrestDesacordo"},
    {teInsucessoEntregaCTe, "110190", "InsucessoEntregaCTe"},
    {teCancInsucessoEntregaCTe, "110191", "CancInsucessoEntregaCTe"},
};

// Checks at compile time that row i describes the type with ordinal i. Describe indexes the table
// without comparing `value`, so a row out of place would give a type its neighbour's code.
constexpr bool InOrdinalOrder() {
  for (std::size_t i = 0; i < std::size(kEventTypes); ++i) {
    if (static_cast<std::size_t>(kEventTypes[i].value) != i) return false;
  }
  // Catches rows missing at the end or left over, which the loop cannot see. The comparison names
  // the last type: one added after it needs its row and its name here.
  return std::size(kEventTypes) == teCancInsucessoEntregaCTe + 1;
}
// A broken order stops the build, so nothing is checked at run time.
static_assert(InOrdinalOrder());

// Each family lists the codes it reads, in its own order. "-99999" is listed so that it reads as known.
constexpr CodeTable<TkfnTpEvento, 29> kNFeEvents{{{teNaoMapeado, "-99999"},
                                                  {teCCe, "110110"},
                                                  {teCancelamento, "110111"},
                                                  {teCancSubst, "110112"},
                                                  {teEPECNFe, "110140"},
                                                  {tePedProrrog1, "111500"},
                                                  {tePedProrrog2, "111501"},
                                                  {teCanPedProrrog1, "111502"},
                                                  {teCanPedProrrog2, "111503"},
                                                  {teManifDestConfirmacao, "210200"},
                                                  {teManifDestCiencia, "210210"},
                                                  {teManifDestDesconhecimento, "210220"},
                                                  {teManifDestOperNaoRealizada, "210240"},
                                                  {teRegistroCTe, "610600"},
                                                  {teMDFeAutorizadoComCTe, "610614"},
                                                  {teAverbacaoExportacao, "790700"},
                                                  {teVistoriaSuframa, "990900"},
                                                  {teConfInternalizacao, "990910"},
                                                  {teComprEntrega, "110180"},
                                                  {teRegPasAutMDFeComCte, "610554"},
                                                  {teRegPasNfeProMDFe, "610510"},
                                                  {teCancelamentoMDFeAutComCTe, "610615"},
                                                  {teMDFeAutorizado, "610610"},
                                                  {teComprEntregaNFe, "110130"},
                                                  {teCancComprEntregaNFe, "110131"},
                                                  {teAtorInteressadoNFe, "110150"},
                                                  {teComprEntregaCTe, "610130"},
                                                  {teCancComprEntregaCTe, "610131"},
                                                  {teCTeCancelado, "610601"}}};

// The first row doubles as the fallback, so an unknown code gives teNaoMapeado with `ok` false,
// while "-99999" gives it with `ok` true. "110112", which the other two families read, has no row
// here and is unknown. Keep teNaoMapeado first when adding rows.
constexpr CodeTable<TkfnTpEvento, 14> kCTeEvents{{{teNaoMapeado, "-99999"},
                                                  {teCCe, "110110"},
                                                  {teCancelamento, "110111"},
                                                  {teEPEC, "110113"},
                                                  {teMultiModal, "110160"},
                                                  {teGTV, "110170"},
                                                  {teComprEntrega, "110180"},
                                                  {teCancComprEntrega, "110181"},
                                                  {tePrestDesacordo, "610110"},
                                                  {teMDFeAutorizado2, "310610"},
                                                  {teMDFeCancelado2, "310611"},
                                                  {teCancPrestDesacordo, "610111"},
                                                  {teInsucessoEntregaCTe, "110190"},
                                                  {teCancInsucessoEntregaCTe, "110191"}}};

// Several codes here belong to other types as well: "110115" is also teNaoEmbarque's, "110116"
// teAlteracaoPoltrona's and "110117" teExcessoBagagem's. Listing just the MDF-e's own types is
// what makes reading them unambiguous.
constexpr CodeTable<TkfnTpEvento, 10> kMDFeEvents{{{teNaoMapeado, "-99999"},
                                                   {teCancelamento, "110111"},
                                                   {teEncerramento, "110112"},
                                                   {teInclusaoCondutor, "110114"},
                                                   {teInclusaoDFe, "110115"},
                                                   {tePagamentoOperacao, "110116"},
                                                   {teEncerramentoFisco, "310112"},
                                                   {teRegistroPassagemBRId, "510620"},
                                                   {teConfirmaServMDFe, "110117"},
                                                   {teAlteracaoPagtoServMDFe, "110118"}}};

// The row of a type, or null for a number outside the table; the callers turn null into an empty
// text.
const EventType* Describe(TkfnTpEvento t) {
  // Converting to an unsigned type makes a negative value huge, so the one comparison below
  // rejects both ends of the range.
  const auto ordinal = static_cast<std::size_t>(t);
  return ordinal < std::size(kEventTypes) ? &kEventTypes[ordinal] : nullptr;
}

// A document family and the function that reads its event codes. The name is a copy, so the text
// given at registration need not outlive the call.
struct Family {
  std::string name;
  EventCodeConverter convert;
};

// The families register while the library starts, in this order; nothing registers while documents are converted.
std::vector<Family>& Registry() {
  // Built at the first call and not at a fixed point of the start-up, so static objects of other
  // source files can register whatever their order of initialisation. The three families are
  // already there by then.
  static std::vector<Family> registry{
      {"NFe", StrToTpEventoNFe}, {"CTe", StrToTpEventoCTe}, {"MDFe", StrToTpEventoMDFe}};
  return registry;
}

// Finds a family by name, ignoring letter case, so "mdfe" finds "MDFe". Null means that no family
// has the name; RegisterStrToTpEventoDFe and StrToTpEventoDFe both rely on that.
EventCodeConverter ConverterOf(std::string_view name) {
  for (const Family& family : Registry()) {
    // Hands out the function pointer and not a reference to the family, since a later registration
    // may move the vector's elements.
    if (SameText(family.name, name)) return family.convert;
  }
  return nullptr;
}

}  // namespace

// Types that share a code give the same text: teExcessoBagagem and teConfirmaServMDFe both give
// "110117". Reading it back restores the type only through the table of the right family.
std::string TpEventoToStr(TkfnTpEvento t) {
  const EventType* type = Describe(t);
  return type ? std::string(type->code) : std::string();
}

// An empty result has two causes: a number outside the table, or a type listed without a short
// name, such as teComprEntrega. The name can also differ from the enumerator's: teCancSubst gives
// "CancelamentoPorSubstituicao".
std::string TpEventoToDescStr(TkfnTpEvento t) {
  const EventType* type = Describe(t);
  return type ? std::string(type->short_name) : std::string();
}

// The three readers have the signature of EventCodeConverter, which lets the registry hold their
// addresses. Here "110112" gives teCancSubst.
TkfnTpEvento StrToTpEventoNFe(bool& ok, std::string_view s) { return kNFeEvents.FromCode(ok, s); }
TkfnTpEvento StrToTpEventoCTe(bool& ok, std::string_view s) { return kCTeEvents.FromCode(ok, s); }
// "110112" gives teEncerramento here, and "110110", which the other two families read as teCCe, is
// unknown.
TkfnTpEvento StrToTpEventoMDFe(bool& ok, std::string_view s) { return kMDFeEvents.FromCode(ok, s); }

// Adds a family, or does nothing when its name is taken in any letter case. The first registration
// stays, so the three built-in converters cannot be replaced: registering "cte" has no effect.
void RegisterStrToTpEventoDFe(EventCodeConverter AConvertProcedure, std::string_view ADFe) {
  if (!ConverterOf(ADFe)) Registry().push_back({std::string(ADFe), AConvertProcedure});
}

// Reads a code with the converter of the family named by `aDFe`: "110117" with "MDFe" gives
// teConfirmaServMDFe, and with "CTe" it gives teNaoMapeado and clears `ok`.
TkfnTpEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view aDFe) {
  const EventCodeConverter convert = ConverterOf(aDFe);
  // `ok` is written by the converter alone; for a family that is not registered the result is
  // teNaoMapeado and `ok` keeps the value the caller gave it.
  return convert ? convert(ok, s) : teNaoMapeado;
}

}  // namespace tarvo
