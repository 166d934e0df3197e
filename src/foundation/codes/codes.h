// The enumerations that the CT-e, the MDF-e and the common messages share, with their layout codes.
//
// Ordinals are stored in configurations, so values are never reordered. Reading a code ignores letter case and trims
// nothing; an unknown code clears `ok` and gives the table's first value. A value without a code is written as "".
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/code_table.h"

namespace tarvo {

// Layout of the printed document (tpImp).
enum TkfnTipoImpressao : int { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
// Code and ordinal agree here but not in several tables below, so conversions go through the table
// and not through a cast. The 6 counts the rows: a new value needs its row and a higher count.
inline constexpr CodeTable<TkfnTipoImpressao, 6> kTiposImpressao{{{tiSemGeracao, "0"},
                                                                  {tiRetrato, "1"},
                                                                  {tiPaisagem, "2"},
                                                                  {tiSimplificado, "3"},
                                                                  {tiNFCe, "4"},
                                                                  {tiMsgEletronica, "5"}}};
// A number cast to the type from outside the enumeration, such as 9, has no row and gives the
// empty text, not an error.
inline std::string TpImpToStr(TkfnTipoImpressao t) { return kTiposImpressao.ToCode(t); }
// "7" gives tiSemGeracao with `ok` false, and "0" gives the same value with `ok` true, so the
// result means nothing until `ok` is tested.
inline TkfnTipoImpressao StrToTpImp(bool& ok, std::string_view s) { return kTiposImpressao.FromCode(ok, s); }

// Normal emission or one of the contingencies (tpEmis).
enum TkfnTipoEmissao : int { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
// Codes run one ahead of the ordinals: ordinal 3 is teDPEC, but code "3" is teSCAN. An ordinal
// read from a configuration must therefore not be passed on as a code.
inline constexpr CodeTable<TkfnTipoEmissao, 9> kTiposEmissao{{{teNormal, "1"},
                                                              {teContingencia, "2"},
                                                              {teSCAN, "3"},
                                                              {teDPEC, "4"},
                                                              {teFSDA, "5"},
                                                              {teSVCAN, "6"},
                                                              {teSVCRS, "7"},
                                                              {teSVCSP, "8"},
                                                              {teOffLine, "9"}}};
inline std::string TpEmisToStr(TkfnTipoEmissao t) { return kTiposEmissao.ToCode(t); }
// An empty or unknown code gives teNormal with `ok` false; a caller that skips the test would take
// an unknown contingency for normal emission.
inline TkfnTipoEmissao StrToTpEmis(bool& ok, std::string_view s) { return kTiposEmissao.FromCode(ok, s); }

// Environment (tpAmb).
enum TkfnTipoAmbiente : int { taProducao, taHomologacao };
// Ordinal 1 is taHomologacao while code "1" is taProducao, so mixing the two swaps the
// environments. A zeroed variable means production.
inline constexpr CodeTable<TkfnTipoAmbiente, 2> kAmbientes{{{taProducao, "1"}, {taHomologacao, "2"}}};
inline std::string TpAmbToStr(TkfnTipoAmbiente t) { return kAmbientes.ToCode(t); }
// The fallback is production: "3" gives taProducao with `ok` false, so test `ok` before the result
// decides where a document goes.
inline TkfnTipoAmbiente StrToTpAmb(bool& ok, std::string_view s) { return kAmbientes.FromCode(ok, s); }

// Whose application issues the document (procEmi).
enum TkfnProcessoEmissao : int {
  // The enumerations are unscoped, so their names all land in the namespace: a new one must differ
  // from those of every other enumeration here, not just of its own.
  peAplicativoContribuinte,
  peAvulsaFisco,
  peAvulsaContribuinte,
  peContribuinteAplicativoFisco
};
inline constexpr CodeTable<TkfnProcessoEmissao, 4> kProcessosEmissao{{{peAplicativoContribuinte, "0"},
                                                                      {peAvulsaFisco, "1"},
                                                                      {peAvulsaContribuinte, "2"},
                                                                      {peContribuinteAplicativoFisco, "3"}}};
inline std::string procEmiToStr(TkfnProcessoEmissao t) { return kProcessosEmissao.ToCode(t); }
// An empty text gives peAplicativoContribuinte, as "0" does; `ok` alone tells a missing code from
// a real zero.
inline TkfnProcessoEmissao StrToprocEmi(bool& ok, std::string_view s) { return kProcessosEmissao.FromCode(ok, s); }

// Wheel set of a vehicle (tpRod).
enum TkfteTipoRodado : int { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
// The leading zero is part of the code, because the lookup compares texts and not numbers.
inline constexpr CodeTable<TkfteTipoRodado, 7> kTiposRodado{{{trNaoAplicavel, "00"},
                                                             {trTruck, "01"},
                                                             {trToco, "02"},
                                                             {trCavaloMecanico, "03"},
                                                             {trVAN, "04"},
                                                             {trUtilitario, "05"},
                                                             {trOutros, "06"}}};
inline std::string TpRodadoToStr(TkfteTipoRodado t) { return kTiposRodado.ToCode(t); }
// "03" gives trCavaloMecanico, but "3" gives trNaoAplicavel with `ok` false.
inline TkfteTipoRodado StrToTpRodado(bool& ok, std::string_view s) { return kTiposRodado.FromCode(ok, s); }

// Body of a vehicle (tpCar).
enum TkfteTipoCarroceria : int { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };
// The ordinals match these codes as numbers only: formatting tcFechada's ordinal would give "2"
// where the table writes "02".
inline constexpr CodeTable<TkfteTipoCarroceria, 6> kTiposCarroceria{{{tcNaoAplicavel, "00"},
                                                                     {tcAberta, "01"},
                                                                     {tcFechada, "02"},
                                                                     {tcGraneleira, "03"},
                                                                     {tcPortaContainer, "04"},
                                                                     {tcSider, "05"}}};
inline std::string TpCarroceriaToStr(TkfteTipoCarroceria t) { return kTiposCarroceria.ToCode(t); }
// "02" followed by a space is unknown, since nothing is trimmed, and gives tcNaoAplicavel with
// `ok` false.
inline TkfteTipoCarroceria StrToTpCarroceria(bool& ok, std::string_view s) { return kTiposCarroceria.FromCode(ok, s); }

// Model of a paper invoice.
enum TkfteModeloNF : int { moNF011AAvulsa, moNFProdutor };
// The codes are not consecutive: ordinal 1 is "04", so no arithmetic leads from one to the other.
inline constexpr CodeTable<TkfteModeloNF, 2> kModelosNF{{{moNF011AAvulsa, "01"}, {moNFProdutor, "04"}}};
inline std::string ModeloNFToStr(TkfteModeloNF t) { return kModelosNF.ToCode(t); }
// Any other model, "55" for one, gives moNF011AAvulsa with `ok` false.
inline TkfteModeloNF StrToModeloNF(bool& ok, std::string_view s) { return kModelosNF.FromCode(ok, s); }

// Kind of transport unit (tpUnidTransp).
enum TkfnUnidTransp : int { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
// Codes start at "1" and ordinals at 0, so utOutros is stored as 6 and written as "7".
inline constexpr CodeTable<TkfnUnidTransp, 7> kUnidadesTransporte{{{utRodoTracao, "1"},
                                                                   {utRodoReboque, "2"},
                                                                   {utNavio, "3"},
                                                                   {utBalsa, "4"},
                                                                   {utAeronave, "5"},
                                                                   {utVagao, "6"},
                                                                   {utOutros, "7"}}};
inline std::string UnidTranspToStr(TkfnUnidTransp t) { return kUnidadesTransporte.ToCode(t); }
// "0" has no row: it gives utRodoTracao with `ok` false, although 0 is that value's ordinal.
inline TkfnUnidTransp StrToUnidTransp(bool& ok, std::string_view s) { return kUnidadesTransporte.FromCode(ok, s); }

// Kind of cargo unit (tpUnidCarga).
enum TkfnUnidCarga : int { ucContainer, ucULD, ucPallet, ucOutros };
// Codes "1" to "4" exist for transport units as well, with other meanings: "4" is ucOutros here
// and utBalsa there. Reading with the wrong table would raise no error.
inline constexpr CodeTable<TkfnUnidCarga, 4> kUnidadesCarga{
    {{ucContainer, "1"}, {ucULD, "2"}, {ucPallet, "3"}, {ucOutros, "4"}}};
inline std::string UnidCargaToStr(TkfnUnidCarga t) { return kUnidadesCarga.ToCode(t); }
inline TkfnUnidCarga StrToUnidCarga(bool& ok, std::string_view s) { return kUnidadesCarga.FromCode(ok, s); }

// Whether a party pays ICMS (indIEToma).
enum TkfnindIEDest : int { inContribuinte, inIsento, inNaoContribuinte };
// The codes jump from "2" to "9": inNaoContribuinte has ordinal 2, and "3" is unknown.
inline constexpr CodeTable<TkfnindIEDest, 3> kIndicadoresIE{
    {{inContribuinte, "1"}, {inIsento, "2"}, {inNaoContribuinte, "9"}}};
inline std::string indIEDestToStr(TkfnindIEDest t) { return kIndicadoresIE.ToCode(t); }
// An unknown code falls back to inContribuinte, so without a test of `ok` the party would count as
// one that pays ICMS.
inline TkfnindIEDest StrToindIEDest(bool& ok, std::string_view s) { return kIndicadoresIE.FromCode(ok, s); }

// Kind of vehicle owner (tpProp).
enum TkfteProp : int { tpTACAgregado, tpTACIndependente, tpOutros };
// These codes start at "0" and equal the ordinals, unlike those of the unit tables above, which
// start at "1".
inline constexpr CodeTable<TkfteProp, 3> kTiposProprietario{
    {{tpTACAgregado, "0"}, {tpTACIndependente, "1"}, {tpOutros, "2"}}};
inline std::string TpPropToStr(TkfteProp t) { return kTiposProprietario.ToCode(t); }
// "3" gives tpTACAgregado with `ok` false, the same value as a valid "0".
inline TkfteProp StrToTpProp(bool& ok, std::string_view s) { return kTiposProprietario.FromCode(ok, s); }

// Unit of measure of the cargo (cUnid).
enum TUnidMed : int { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };
// Codes start at "00", one lower than those of the transport modes below: "01" is uKG here and
// mdRodoviario there. The captions stand in a second table in codes.cpp, so a new unit needs a row
// in both, or it prints as undefined.
inline constexpr CodeTable<TUnidMed, 6> kUnidadesMedida{
    {{uM3, "00"}, {uKG, "01"}, {uTON, "02"}, {uUNIDADE, "03"}, {uLITROS, "04"}, {uMMBTU, "05"}}};
inline std::string UnidMedToStr(TUnidMed t) { return kUnidadesMedida.ToCode(t); }
inline TUnidMed StrToUnidMed(bool& ok, std::string_view s) { return kUnidadesMedida.FromCode(ok, s); }
// The printed abbreviation; "NÃO DEFINIDO" for a value outside the enumeration.
std::string UnidMedToDescricaoStr(TUnidMed t);

// Mode of transport (modal).
enum TkfteModal : int { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
// Codes run one ahead of the ordinals: mdRodoviario is 0 and "01". The printed names have a table
// of their own in codes.cpp, and a mode without a row there prints as an empty text.
inline constexpr CodeTable<TkfteModal, 6> kModais{{{mdRodoviario, "01"},
                                                   {mdAereo, "02"},
                                                   {mdAquaviario, "03"},
                                                   {mdFerroviario, "04"},
                                                   {mdDutoviario, "05"},
                                                   {mdMultimodal, "06"}}};
inline std::string TpModalToStr(TkfteModal t) { return kModais.ToCode(t); }
// Without the leading zero each code is unknown: "6" gives mdRodoviario with `ok` false, not
// mdMultimodal.
inline TkfteModal StrToTpModal(bool& ok, std::string_view s) { return kModais.FromCode(ok, s); }
// The printed name.
std::string TpModalToStrText(TkfteModal t);

// Kind of navigation (tpNav).
enum TTipoNavegacao : int { tnInterior, tnCabotagem };
// Code and ordinal agree, so a zeroed field is written as "0", tnInterior.
inline constexpr CodeTable<TTipoNavegacao, 2> kTiposNavegacao{{{tnInterior, "0"}, {tnCabotagem, "1"}}};
inline std::string TpNavegacaoToStr(TTipoNavegacao t) { return kTiposNavegacao.ToCode(t); }
inline TTipoNavegacao StrToTpNavegacao(bool& ok, std::string_view s) { return kTiposNavegacao.FromCode(ok, s); }

// Yes or no. Beware: a zeroed field means yes.
enum TIndicador : int { tiSim, tiNao };
// The codes run against the ordinals: tiSim is ordinal 0 and "1", tiNao is ordinal 1 and "0".
// Casting to or from bool, or printing the ordinal, would turn each answer into its opposite.
inline constexpr CodeTable<TIndicador, 2> kIndicadores{{{tiSim, "1"}, {tiNao, "0"}}};
inline std::string TIndicadorToStr(TIndicador t) { return kIndicadores.ToCode(t); }
// Whatever is neither "1" nor "0", such as "" or "S", gives tiSim with `ok` false. A caller for
// whom a missing answer means no must set tiNao itself when `ok` is false.
inline TIndicador StrToTIndicador(bool& ok, std::string_view s) { return kIndicadores.FromCode(ok, s); }

// Situation of a distributed document.
enum TSituacaoDFe : int { snAutorizado, snDenegado, snCancelado, snEncerrado };
// Codes are one above the ordinals, so snCancelado is 2 and "3". This header offers the reading
// direction alone for this type and for the one below.
inline constexpr CodeTable<TSituacaoDFe, 4> kSituacoesDFe{
    {{snAutorizado, "1"}, {snDenegado, "2"}, {snCancelado, "3"}, {snEncerrado, "4"}}};
// An unknown situation gives snAutorizado, so a document would pass for authorised if `ok` were
// not tested.
inline TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s) { return kSituacoesDFe.FromCode(ok, s); }

// Direction of an NF-e (tpNF).
enum TkfnTipoNFe : int { tnEntrada, tnSaida };
inline constexpr CodeTable<TkfnTipoNFe, 2> kTiposNFe{{{tnEntrada, "0"}, {tnSaida, "1"}}};
// "2" gives tnEntrada with `ok` false, as if the document were an incoming one.
inline TkfnTipoNFe StrToTpNF(bool& ok, std::string_view s) { return kTiposNFe.FromCode(ok, s); }

// The abbreviation of one of the 27 state codes; the empty text for any other number (the national bodies' 90 and 91
// included).
std::string CUFtoUF(int CUF);

}  // namespace tarvo
