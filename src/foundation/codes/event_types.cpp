#include "foundation/codes/event_types.h"

#include <algorithm>
#include <span>
#include <vector>

#include "foundation/core/ascii.h"

namespace tarvo {
namespace {

struct EventType {
  TkfnTpEvento value;
  std::string_view code;
  std::string_view short_name;
};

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

constexpr TkfnTpEvento kNFeEvents[] = {teCCe,
                                       teCancelamento,
                                       teCancSubst,
                                       teEPECNFe,
                                       tePedProrrog1,
                                       tePedProrrog2,
                                       teCanPedProrrog1,
                                       teCanPedProrrog2,
                                       teManifDestConfirmacao,
                                       teManifDestCiencia,
                                       teManifDestDesconhecimento,
                                       teManifDestOperNaoRealizada,
                                       teRegistroCTe,
                                       teMDFeAutorizadoComCTe,
                                       teAverbacaoExportacao,
                                       teVistoriaSuframa,
                                       teConfInternalizacao,
                                       teComprEntrega,
                                       teRegPasAutMDFeComCte,
                                       teRegPasNfeProMDFe,
                                       teCancelamentoMDFeAutComCTe,
                                       teMDFeAutorizado,
                                       teComprEntregaNFe,
                                       teCancComprEntregaNFe,
                                       teAtorInteressadoNFe,
                                       teComprEntregaCTe,
                                       teCancComprEntregaCTe,
                                       teCTeCancelado};

constexpr TkfnTpEvento kCTeEvents[] = {teCCe,
                                       teCancelamento,
                                       teEPEC,
                                       teMultiModal,
                                       teGTV,
                                       teComprEntrega,
                                       teCancComprEntrega,
                                       tePrestDesacordo,
                                       teMDFeAutorizado2,
                                       teMDFeCancelado2,
                                       teCancPrestDesacordo,
                                       teInsucessoEntregaCTe,
                                       teCancInsucessoEntregaCTe};

constexpr TkfnTpEvento kMDFeEvents[] = {teCancelamento,         teEncerramento,      teInclusaoCondutor,
                                        teInclusaoDFe,          tePagamentoOperacao, teEncerramentoFisco,
                                        teRegistroPassagemBRId, teConfirmaServMDFe,  teAlteracaoPagtoServMDFe};

EventType Describe(TkfnTpEvento t) {
  const auto* found = std::ranges::find(kEventTypes, t, &EventType::value);
  return found != std::end(kEventTypes) ? *found : EventType{t, "", ""};
}

TkfnTpEvento FindInFamily(bool& ok, std::string_view code, std::span<const TkfnTpEvento> family) {
  const auto found = std::ranges::find(family, code, [](TkfnTpEvento t) { return Describe(t).code; });
  const TkfnTpEvento event = found != family.end() ? *found : teNaoMapeado;
  ok = Describe(event).code == code;
  return event;
}

struct Family {
  std::string name;
  EventCodeConverter convert;
};

std::vector<Family>& Registry() {
  static std::vector<Family> registry{
      {"NFe", StrToTpEventoNFe}, {"CTe", StrToTpEventoCTe}, {"MDFe", StrToTpEventoMDFe}};
  return registry;
}

EventCodeConverter ConverterOf(std::string_view name) {
  for (const Family& family : Registry()) {
    if (SameText(family.name, name)) return family.convert;
  }
  return nullptr;
}

}  // namespace

std::string TpEventoToStr(TkfnTpEvento t) { return std::string(Describe(t).code); }
std::string TpEventoToDescStr(TkfnTpEvento t) { return std::string(Describe(t).short_name); }

TkfnTpEvento StrToTpEventoNFe(bool& ok, std::string_view s) { return FindInFamily(ok, s, kNFeEvents); }
TkfnTpEvento StrToTpEventoCTe(bool& ok, std::string_view s) { return FindInFamily(ok, s, kCTeEvents); }
TkfnTpEvento StrToTpEventoMDFe(bool& ok, std::string_view s) { return FindInFamily(ok, s, kMDFeEvents); }

void RegisterStrToTpEventoDFe(EventCodeConverter AConvertProcedure, std::string_view ADFe) {
  if (!ConverterOf(ADFe)) Registry().push_back({std::string(ADFe), AConvertProcedure});
}

TkfnTpEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view aDFe) {
  const EventCodeConverter convert = ConverterOf(aDFe);
  return convert ? convert(ok, s) : teNaoMapeado;
}

}  // namespace tarvo
