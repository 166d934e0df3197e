// The enumerations of the MDF-e alone, with their layout codes.
//
// Ordinals are stored in configurations, so values are never reordered. Reading a code ignores letter case and trims
// nothing; an unknown code clears `ok` and gives the table's first value. A value without a code is written as "".
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/codes/event_types.h"  // StrToTpEventoMDFe

namespace tarvo::mdfe {

// Kind of issuer (tpEmit).
enum TTpEmitenteMDFe : int { teTransportadora, teTranspCargaPropria, teTranspCTeGlobalizado };
// Codes count from 1 and ordinals from 0: teTranspCargaPropria is ordinal 1 but code "2". Convert
// through the table, never by casting the ordinal.
inline constexpr CodeTable<TTpEmitenteMDFe, 3> kTiposEmitente{
    {{teTransportadora, "1"}, {teTranspCargaPropria, "2"}, {teTranspCTeGlobalizado, "3"}}};
inline std::string TpEmitenteToStr(TTpEmitenteMDFe t) { return std::string(kTiposEmitente.ToCode(t)); }
// The fallback is a real kind of issuer: "4" gives teTransportadora with `ok` cleared. Look at
// `ok` before using the result.
inline TTpEmitenteMDFe StrToTpEmitente(bool& ok, std::string_view s) { return kTiposEmitente.FromCode(ok, s); }

// Mode of transport (modal).
enum TModalMDFe : int { moRodoviario, moAereo, moAquaviario, moFerroviario };
// The same shift by one applies here: moAereo is ordinal 1 and code "2". An unknown code such as
// "5" comes back as moRodoviario.
inline constexpr CodeTable<TModalMDFe, 4> kModaisMDFe{
    {{moRodoviario, "1"}, {moAereo, "2"}, {moAquaviario, "3"}, {moFerroviario, "4"}}};
inline std::string ModalToStr(TModalMDFe t) { return std::string(kModaisMDFe.ToCode(t)); }
inline TModalMDFe StrToModal(bool& ok, std::string_view s) { return kModaisMDFe.FromCode(ok, s); }

// Layout version.
enum TVersaoMDFe : int { ve100, ve300 };
// The lookup compares text, not numbers, so "3.00" is found while "3" and "3.0" are not. For a
// numeric version use DblToVersaoMDFe.
inline constexpr CodeTable<TVersaoMDFe, 2> kVersoesMDFe{{{ve100, "1.00"}, {ve300, "3.00"}}};
inline std::string VersaoMDFeToStr(TVersaoMDFe t) { return std::string(kVersoesMDFe.ToCode(t)); }
inline TVersaoMDFe StrToVersaoMDFe(bool& ok, std::string_view s) { return kVersoesMDFe.FromCode(ok, s); }

// Only exactly 1.0 and 3.0 are versions; any other number clears `ok` and gives ve100.
TVersaoMDFe DblToVersaoMDFe(bool& ok, double d);
// Undoes DblToVersaoMDFe for both versions; a value outside the enumeration gives 0.0, which is no
// version.
double VersaoMDFeToDbl(TVersaoMDFe t);
// The attribute versaoModal: every modal follows the document's version.
inline std::string GetVersaoModalMDFe(TVersaoMDFe AVersaoDF, TModalMDFe /*AModal*/) {
  // The modal is accepted but ignored: ve300 gives "3.00" for road and rail alike.
  return VersaoMDFeToStr(AVersaoDF);
}

// Kind of carrier (tpTransp).
enum TTransportadorMDFe : int { ttNenhum, ttETC, ttTAC, ttCTC };
// ttNenhum has a code of its own, "0", so it is not written as empty text the way tvpNenhum or
// taNenhum are.
inline constexpr CodeTable<TTransportadorMDFe, 4> kTiposTransportador{
    {{ttNenhum, "0"}, {ttETC, "1"}, {ttTAC, "2"}, {ttCTC, "3"}}};
inline std::string TTransportadorToStr(TTransportadorMDFe t) { return std::string(kTiposTransportador.ToCode(t)); }
inline TTransportadorMDFe StrToTTransportador(bool& ok, std::string_view s) {
  return kTiposTransportador.FromCode(ok, s);
}

// Who answers for the insurance (respSeg).
enum TRspSegMDFe : int { rsEmitente, rsTomadorServico };
// Holds the layout codes only; the words for the same two values come from RspSeguroMDFeToStrText.
inline constexpr CodeTable<TRspSegMDFe, 2> kResponsaveisSeguroMDFe{{{rsEmitente, "1"}, {rsTomadorServico, "2"}}};
inline std::string RspSeguroMDFeToStr(TRspSegMDFe t) { return std::string(kResponsaveisSeguroMDFe.ToCode(t)); }
inline TRspSegMDFe StrToRspSeguroMDFe(bool& ok, std::string_view s) { return kResponsaveisSeguroMDFe.FromCode(ok, s); }

// The printed name.
std::string RspSeguroMDFeToStrText(TRspSegMDFe t);

// Kind of cargo (tpCarga).
enum TCarga : int {
  // These enumerations are unscoped, so their names share one namespace. TComp and TcategCombVeic
  // also use the prefix tc, and a name repeated among them would not compile.
  tcGranelSolido,
  tcGranelLiquido,
  tcFrigorificada,
  tcConteinerizada,
  tcCargaGeral,
  tcNeogranel,
  tcPerigosaGranelSolido,
  tcPerigosaGranelLiquido,
  tcPerigosaCargaFrigorificada,
  tcPerigosaConteinerizada,
  tcPerigosaCargaGeral
};
// The leading zero is part of the code: "01" is found, "1" is not. The dangerous kinds continue
// the count from "07" and are not paired with their ordinary counterparts by any fixed step.
inline constexpr CodeTable<TCarga, 11> kTiposCarga{{{tcGranelSolido, "01"},
                                                    {tcGranelLiquido, "02"},
                                                    {tcFrigorificada, "03"},
                                                    {tcConteinerizada, "04"},
                                                    {tcCargaGeral, "05"},
                                                    {tcNeogranel, "06"},
                                                    {tcPerigosaGranelSolido, "07"},
                                                    {tcPerigosaGranelLiquido, "08"},
                                                    {tcPerigosaCargaFrigorificada, "09"},
                                                    {tcPerigosaConteinerizada, "10"},
                                                    {tcPerigosaCargaGeral, "11"}}};
inline std::string TCargaToStr(TCarga t) { return std::string(kTiposCarga.ToCode(t)); }
inline TCarga StrToTCarga(bool& ok, std::string_view s) { return kTiposCarga.FromCode(ok, s); }

// Payment at once or in instalments (indPag).
enum TIndPag : int { ipVista, ipPrazo };
// Here code and ordinal agree, counting from 0. The value also decides whether a payment has
// instalments, since WritePayment and ReadPayments handle infPrazo for ipPrazo only.
inline constexpr CodeTable<TIndPag, 2> kIndicadoresPagamento{{{ipVista, "0"}, {ipPrazo, "1"}}};
inline std::string TIndPagToStr(TIndPag t) { return std::string(kIndicadoresPagamento.ToCode(t)); }
inline TIndPag StrToTIndPag(bool& ok, std::string_view s) { return kIndicadoresPagamento.FromCode(ok, s); }

// Component of a freight payment (tpComp).
enum TComp : int { tcValePedagio, tcImpostos, tcDespesas, tcOutros };
// The last code jumps: tcOutros is ordinal 3 but "99", so a code cannot be computed from the
// ordinal.
inline constexpr CodeTable<TComp, 4> kTiposComponente{
    {{tcValePedagio, "01"}, {tcImpostos, "02"}, {tcDespesas, "03"}, {tcOutros, "99"}}};
inline std::string TCompToStr(TComp t) { return std::string(kTiposComponente.ToCode(t)); }
inline TComp StrToTComp(bool& ok, std::string_view s) { return kTiposComponente.FromCode(ok, s); }

// High-performance operation (indAltoDesemp): unlike the other indicators, "no" has the empty code.
inline constexpr CodeTable<TIndicador, 2> kIndicadoresAltoDesempenho{{{tiSim, "1"}, {tiNao, ""}}};
// Gives "1" for tiSim and "" for tiNao. As tiSim stands first in the table, an unknown code, "0"
// included, reads as tiSim with `ok` cleared.
inline std::string indAltoDesempToStr(TIndicador t) { return std::string(kIndicadoresAltoDesempenho.ToCode(t)); }
inline TIndicador StrToindAltoDesemp(bool& ok, std::string_view s) {
  return kIndicadoresAltoDesempenho.FromCode(ok, s);
}

// Kind of toll voucher (tpValePed).
enum TtpValePed : int { tvpNenhum, tvpTAG, tvpCupom, tvpCartao };
// tvpNenhum stands first and has the empty code, so it is both the value for no voucher type and
// the fallback for an unknown code. Only `ok` tells the two apart.
inline constexpr CodeTable<TtpValePed, 4> kTiposValePedagio{
    {{tvpNenhum, ""}, {tvpTAG, "01"}, {tvpCupom, "02"}, {tvpCartao, "03"}}};
inline std::string tpValePedToStr(TtpValePed t) { return std::string(kTiposValePedagio.ToCode(t)); }
inline TtpValePed StrTotpValePed(bool& ok, std::string_view s) { return kTiposValePedagio.FromCode(ok, s); }

// Axles of the vehicle combination (categCombVeic).
enum TcategCombVeic : int {
  // The names count axles, not codes or ordinals: tcVeicCom2Eixos is ordinal 1.
  tcNenhum,
  tcVeicCom2Eixos,
  tcVeicCom3Eixos,
  tcVeicCom4Eixos,
  tcVeicCom5Eixos,
  tcVeicCom6Eixos,
  tcVeicCom7Eixos,
  tcVeicCom8Eixos,
  tcVeicCom9Eixos,
  tcVeicCom10Eixos,
  tcVeicComAcima10Eixos
};
// The codes have gaps, with no "03", "05" or "09", and soon part from the axle count: three axles
// are "04", six are "08" and seven are "10". Take the code from this table and do not derive it
// from the number of axles.
inline constexpr CodeTable<TcategCombVeic, 11> kCategoriasVeiculo{{{tcNenhum, ""},
                                                                   {tcVeicCom2Eixos, "02"},
                                                                   {tcVeicCom3Eixos, "04"},
                                                                   {tcVeicCom4Eixos, "06"},
                                                                   {tcVeicCom5Eixos, "07"},
                                                                   {tcVeicCom6Eixos, "08"},
                                                                   {tcVeicCom7Eixos, "10"},
                                                                   {tcVeicCom8Eixos, "11"},
                                                                   {tcVeicCom9Eixos, "12"},
                                                                   {tcVeicCom10Eixos, "13"},
                                                                   {tcVeicComAcima10Eixos, "14"}}};
inline std::string categCombVeicToStr(TcategCombVeic t) { return std::string(kCategoriasVeiculo.ToCode(t)); }
inline TcategCombVeic StrTocategCombVeic(bool& ok, std::string_view s) { return kCategoriasVeiculo.FromCode(ok, s); }

// Whether instalments may be paid early (tpAntecip).
enum TtpAntecip : int { taNenhum, taNaoPermiteAntecipar, taPermiteAntecipar, taPermiteAnteciparComConfirmacao };
// taNenhum and taNaoPermiteAntecipar differ: the first says nothing and is written as "", the
// second states a refusal as "0". Codes run one behind the ordinals, so taPermiteAntecipar is
// ordinal 2 and code "1".
inline constexpr CodeTable<TtpAntecip, 4> kTiposAntecipacao{
    {{taNenhum, ""}, {taNaoPermiteAntecipar, "0"}, {taPermiteAntecipar, "1"}, {taPermiteAnteciparComConfirmacao, "2"}}};
inline std::string tpAntecipToStr(TtpAntecip t) { return std::string(kTiposAntecipacao.ToCode(t)); }
inline TtpAntecip StrTotpAntecip(bool& ok, std::string_view s) { return kTiposAntecipacao.FromCode(ok, s); }

// The web services, with their keys in the service-address table.
enum TLayOutMDFe : int {
  // LayMDFeRecepcaoSinc stands last, at ordinal 7, apart from LayMDFeRecepcao. Moving it next to
  // its relative would shift the ordinals between them, so further services also go at the end.
  LayMDFeRecepcao,
  LayMDFeRetRecepcao,
  LayMDFeConsulta,
  LayMDFeStatusServico,
  LayMDFeEvento,
  LayMDFeConsNaoEnc,
  LayMDFeDistDFeInt,
  LayMDFeRecepcaoSinc
};
// The keys do not follow the enumerator names throughout: LayMDFeConsulta is
// "MDFeConsultaProtocolo", and LayMDFeEvento is "RecepcaoEvento" without the MDFe prefix.
inline constexpr CodeTable<TLayOutMDFe, 8> kServicosMDFe{{{LayMDFeRecepcao, "MDFeRecepcao"},
                                                          {LayMDFeRetRecepcao, "MDFeRetRecepcao"},
                                                          {LayMDFeConsulta, "MDFeConsultaProtocolo"},
                                                          {LayMDFeStatusServico, "MDFeStatusServico"},
                                                          {LayMDFeEvento, "RecepcaoEvento"},
                                                          {LayMDFeConsNaoEnc, "MDFeConsNaoEnc"},
                                                          {LayMDFeDistDFeInt, "MDFeDistDFeInt"},
                                                          {LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc"}}};
inline std::string LayOutToServico(TLayOutMDFe t) { return std::string(kServicosMDFe.ToCode(t)); }
// An unknown key falls back to LayMDFeRecepcao, which is a working service, so a caller that skips
// `ok` would address the wrong one.
inline TLayOutMDFe ServicoToLayOut(bool& ok, std::string_view s) { return kServicosMDFe.FromCode(ok, s); }

// The schema files.
enum TSchemaMDFe : int {
  // Ordinal 0 doubles as the answer of LayOutToSchema for a service it does not know.
  schErro,
  schMDFe,
  schEventoMDFe,
  schconsReciMDFe,
  schconsSitMDFe,
  schconsStatServMDFe,
  // The modal schemas run air, waterway, rail, road, while TModalMDFe starts with road. Adding a
  // modal's ordinal to this value would therefore pick the wrong schema.
  schmdfeModalAereo,
  schmdfeModalAquaviario,
  schmdfeModalFerroviario,
  schmdfeModalRodoviario,
  // The schemas of single events do not come out of LayOutToSchema, which answers schEventoMDFe
  // for the event service whatever the event is. Code that needs one of them has to choose it by
  // the kind of event.
  schevCancMDFe,
  schevEncMDFe,
  schevIncCondutorMDFe,
  schdistDFeInt,
  schconsMDFeNaoEnc,
  schevInclusaoDFeMDFe,
  schevPagtoOperMDFe,
  schevConfirmaServMDFe,
  schevAlteracaoPagtoServMDFe
};
// The file's name without version and extension.
std::string SchemaMDFeToStr(TSchemaMDFe t);
// The schema of a service's request.
TSchemaMDFe LayOutToSchema(TLayOutMDFe t);

// What the component is doing.
enum TStatusZarqMDFe : int {
  // Being zero, this is also what a value-initialised status holds.
  stMDFeIdle,
  stMDFeStatusServico,
  stMDFeRecepcao,
  stMDFeRetRecepcao,
  stMDFeConsulta,
  stMDFeRecibo,
  stMDFeEmail,
  stMDFeEvento,
  stMDFeDistDFeInt,
  stMDFeEnvioWebService
};

}  // namespace tarvo::mdfe
