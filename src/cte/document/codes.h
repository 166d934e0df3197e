// The enumerations that belong to the CT-e alone, with their layout codes and printed captions (...ToStrText).
// They follow the rules of the shared ones, which this header brings along.
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/codes/event_types.h"
#include "foundation/codes/tax_situation.h"
#include "foundation/core/code_table.h"

namespace tarvo::cte {

// An XML namespace is an identifier that parsers compare character by character, not an address to
// fetch. Any change, even a trailing slash, puts the elements in another namespace.
inline constexpr char kNamespaceCTe[] = "http://www.portalfiscal.inf.br/cte";

// Document model (mod).
enum TModeloCTe : int { moCTe, moCTeOS, moGTVe };
// The code is unrelated to the enumerator's integer: moGTVe is 2 in memory and "64" in the layout.
// TIde.modelo holds the layout number as an int, so it must not be cast to TModeloCTe; go through
// the text form instead.
inline constexpr CodeTable<TModeloCTe, 3> kModelosCTe{{{moCTe, "57"}, {moCTeOS, "67"}, {moGTVe, "64"}}};
inline std::string ModeloCTeToStr(TModeloCTe t) { return kModelosCTe.ToCode(t); }
// The enumeration has no member for an unknown model, so the result alone cannot show a failure.
// Test ok before using it; the same goes for the other readers here whose enumeration has no such
// member.
inline TModeloCTe StrToModeloCTe(bool& ok, std::string_view s) { return kModelosCTe.FromCode(ok, s); }
// "CTe", "CTeOS" or "GTVe": the root element, and the prefix of folders and service-table sections.
std::string ModeloCTeToPrefixo(TModeloCTe t);

// Layout version.
enum TVersaoCTe : int { ve200, ve300, ve400 };
// These texts carry two decimals, as TInfCTe::VersionText does, so a version held as a number can
// reach this table through that text or go straight through DblToVersaoCTe.
inline constexpr CodeTable<TVersaoCTe, 3> kVersoesCTe{{{ve200, "2.00"}, {ve300, "3.00"}, {ve400, "4.00"}}};
inline std::string VersaoCTeToStr(TVersaoCTe t) { return kVersoesCTe.ToCode(t); }
// Takes the text form, such as "4.00" for ve400. For a version already held as a double,
// DblToVersaoCTe avoids formatting it first.
inline TVersaoCTe StrToVersaoCTe(bool& ok, std::string_view s) { return kVersoesCTe.FromCode(ok, s); }
// 2.0, 3.0 or 4.0; 0.0 for a value outside the enumeration.
double VersaoCTeToDbl(TVersaoCTe t);
// Any number but exactly 2.0, 3.0 and 4.0 clears `ok` and gives ve200.
TVersaoCTe DblToVersaoCTe(bool& ok, double d);
// The versaoModal attribute; empty for a value outside either enumeration.
std::string GetVersaoModalCTe(TVersaoCTe versao, TkfteModal modal);

// Payment form, in layout 2.00 (forPag).
enum TkfteFormaPagamento : int { fpPago, fpAPagar, fpOutros };
// TIde.forPag starts at fpPago, so a document whose payment form was never set looks the same as a
// paid one, with code "0".
inline constexpr CodeTable<TkfteFormaPagamento, 3> kFormasPagamento{{{fpPago, "0"}, {fpAPagar, "1"}, {fpOutros, "2"}}};
// Gives the layout code, for example "1" for fpAPagar; the printed "A PAGAR" comes from
// tpforPagToStrText. The two must not be swapped, because only the code belongs in the XML.
inline std::string tpforPagToStr(TkfteFormaPagamento t) { return kFormasPagamento.ToCode(t); }
inline TkfteFormaPagamento StrTotpforPag(bool& ok, std::string_view s) { return kFormasPagamento.FromCode(ok, s); }
std::string tpforPagToStrText(TkfteFormaPagamento t);

// Kind of CT-e (tpCTe).
enum TkfteTipoCTe : int { tcNormal, tcComplemento, tcAnulacao, tcSubstituto, tcGTVe };
// Codes equal the integer values here, but that does not hold for the tables in general, so
// convert through the table rather than by a cast. The tc prefix is shared with TtpComp: these
// enumerations are unscoped, and their member names must differ across the whole namespace.
inline constexpr CodeTable<TkfteTipoCTe, 5> kTiposCTe{
    {{tcNormal, "0"}, {tcComplemento, "1"}, {tcAnulacao, "2"}, {tcSubstituto, "3"}, {tcGTVe, "4"}}};
// Writes the tpCTe code and has nothing to do with TkfteFormaPagamento; its reader is StrTotpCTe.
inline std::string tpCTePagToStr(TkfteTipoCTe t) { return kTiposCTe.ToCode(t); }
inline TkfteTipoCTe StrTotpCTe(bool& ok, std::string_view s) { return kTiposCTe.FromCode(ok, s); }
std::string tpCTToStrText(TkfteTipoCTe t);

// Kind of service (tpServ).
enum TkfteTipoServico : int {
  tsNormal,
  tsSubcontratacao,
  tsRedespacho,
  tsIntermediario,
  tsMultimodal,
  // From here on the integer and the layout code part: this member is 5 but its code is "6", and
  // tsGTV is 8 with code "9". Inserting a member above shifts the integers and leaves the codes
  // alone.
  tsTranspPessoas,
  tsTranspValores,
  tsExcessoBagagem,
  tsGTV
};
// No row has code "5": the codes go from "4" for tsMultimodal to "6" for tsTranspPessoas. The
// caption table in TpServToStrText lists the same nine members, so a new service needs a row in
// both.
inline constexpr CodeTable<TkfteTipoServico, 9> kTiposServico{{{tsNormal, "0"},
                                                               {tsSubcontratacao, "1"},
                                                               {tsRedespacho, "2"},
                                                               {tsIntermediario, "3"},
                                                               {tsMultimodal, "4"},
                                                               {tsTranspPessoas, "6"},
                                                               {tsTranspValores, "7"},
                                                               {tsExcessoBagagem, "8"},
                                                               {tsGTV, "9"}}};
inline std::string TpServPagToStr(TkfteTipoServico t) { return kTiposServico.ToCode(t); }
// InssObrigatorio tests the result of such a conversion by enumerator, against tsTranspPessoas and
// tsExcessoBagagem, so those two rows also decide whether INSS must be stated.
inline TkfteTipoServico StrToTpServ(bool& ok, std::string_view s) { return kTiposServico.FromCode(ok, s); }
std::string TpServToStrText(TkfteTipoServico t);

// Whether the receiver collects the cargo at the carrier (retira).
enum TkfteRetira : int { rtSim, rtNao };
// Yes is "0" and no is "1", the reverse of kLotacoes. Do not treat the value as a boolean: rtSim
// converts to false. TIde.retira starts at rtSim.
inline constexpr CodeTable<TkfteRetira, 2> kRetiras{{{rtSim, "0"}, {rtNao, "1"}}};
inline std::string TpRetiraPagToStr(TkfteRetira t) { return kRetiras.ToCode(t); }
inline TkfteRetira StrToTpRetira(bool& ok, std::string_view s) { return kRetiras.FromCode(ok, s); }

// Which party takes the service (toma).
enum TkfteTomador : int { tmRemetente, tmExpedidor, tmRecebedor, tmDestinatario, tmOutros };
// The first four codes name the same parties as in kResponsaveisSeguro, but "4" differs: here it
// is tmOutros, there rsEmitenteCTe. Code read with one table must not be written with the other.
inline constexpr CodeTable<TkfteTomador, 5> kTomadores{
    {{tmRemetente, "0"}, {tmExpedidor, "1"}, {tmRecebedor, "2"}, {tmDestinatario, "3"}, {tmOutros, "4"}}};
inline std::string TpTomadorToStr(TkfteTomador t) { return kTomadores.ToCode(t); }
// The result suits both TToma03.Toma, a taker known by its role, and TToma4.toma, which comes with
// the taker's own identification and address.
inline TkfteTomador StrToTpTomador(bool& ok, std::string_view s) { return kTomadores.FromCode(ok, s); }
std::string TpTomadorToStrText(TkfteTomador t);

// Full load (lota).
enum TkfteLotacao : int { ltNao, ltSim };
// No comes first here, so a default of zero means not a full load, and ltSim is the one that
// converts to true.
inline constexpr CodeTable<TkfteLotacao, 2> kLotacoes{{{ltNao, "0"}, {ltSim, "1"}}};
inline std::string TpLotacaoToStr(TkfteLotacao t) { return kLotacoes.ToCode(t); }
inline TkfteLotacao StrToTpLotacao(bool& ok, std::string_view s) { return kLotacoes.FromCode(ok, s); }

// Heading of a voyage (direc).
enum TkfteDirecao : int { drNorte, drLeste, drSul, drOeste };
// The letters are the Portuguese initials: "L" is leste, east, and "O" is oeste, west. That "O" is
// a letter, not the digit zero.
inline constexpr CodeTable<TkfteDirecao, 4> kDirecoes{{{drNorte, "N"}, {drLeste, "L"}, {drSul, "S"}, {drOeste, "O"}}};
inline std::string TpDirecaoToStr(TkfteDirecao t) { return kDirecoes.ToCode(t); }
inline TkfteDirecao StrToTpDirecao(bool& ok, std::string_view s) { return kDirecoes.FromCode(ok, s); }

// Kind of rail traffic (tpTraf).
enum TkfteTipoTrafego : int { ttProprio, ttMutuo, ttRodoferroviario, ttRodoviario };
// The integers match the codes from "0" to "3". A reordered enumeration would still write the same
// codes, since each row names its member.
inline constexpr CodeTable<TkfteTipoTrafego, 4> kTiposTrafego{
    {{ttProprio, "0"}, {ttMutuo, "1"}, {ttRodoferroviario, "2"}, {ttRodoviario, "3"}}};
inline std::string TpTrafegoToStr(TkfteTipoTrafego t) { return kTiposTrafego.ToCode(t); }
inline TkfteTipoTrafego StrToTpTrafego(bool& ok, std::string_view s) { return kTiposTrafego.FromCode(ok, s); }

// How the delivery date is given (tpPer).
enum TkfteTipoDataPeriodo : int { tdSemData, tdNaData, tdAteData, tdApartirData, tdNoPeriodo, tdNaoInformado };
// tdSemData and tdNaoInformado are different answers. "0" states that there is no set date, while
// "N" means that nothing was said, and in TEntrega.TipoData it leaves the whole delivery plan out.
inline constexpr CodeTable<TkfteTipoDataPeriodo, 6> kTiposPeriodo{{{tdSemData, "0"},
                                                                   {tdNaData, "1"},
                                                                   {tdAteData, "2"},
                                                                   {tdApartirData, "3"},
                                                                   {tdNoPeriodo, "4"},
                                                                   {tdNaoInformado, "N"}}};
inline std::string TpDataPeriodoToStr(TkfteTipoDataPeriodo t) { return kTiposPeriodo.ToCode(t); }
// The choice decides which date group of TEntrega matters: semData holds no date, comData one date
// in dProg, and noPeriodo a range from dIni to dFim.
inline TkfteTipoDataPeriodo StrToTpDataPeriodo(bool& ok, std::string_view s) { return kTiposPeriodo.FromCode(ok, s); }

// How the delivery time is given (tpHor).
enum TkfteTipoHorarioIntervalo : int {
  thSemHorario,
  thNoHorario,
  thAteHorario,
  thApartirHorario,
  thNoIntervalo,
  thNaoInformado
};
// Built like kTiposPeriodo, with the same codes for times instead of dates. The two choices are
// separate in TEntrega, so "2" for the date can go with "4" for the time, yet "N" in either one
// drops the plan.
inline constexpr CodeTable<TkfteTipoHorarioIntervalo, 6> kTiposHorario{{{thSemHorario, "0"},
                                                                        {thNoHorario, "1"},
                                                                        {thAteHorario, "2"},
                                                                        {thApartirHorario, "3"},
                                                                        {thNoIntervalo, "4"},
                                                                        {thNaoInformado, "N"}}};
inline std::string TpHorarioIntervaloToStr(TkfteTipoHorarioIntervalo t) { return kTiposHorario.ToCode(t); }
// Same text, different type: "1" gives thNoHorario here and tdNaData in StrToTpDataPeriodo. The
// compiler catches a mix-up on assignment, because one enumeration does not convert to the other.
inline TkfteTipoHorarioIntervalo StrToTpHorarioIntervalo(bool& ok, std::string_view s) {
  return kTiposHorario.FromCode(ok, s);
}

// Kind of an infOutros document (tpDoc).
enum TkfteTipoDocumento : int { tdDeclaracao, tdDutoviario, tdCFeSAT, tdNFCe, tdOutros };
// Two-digit codes with wide gaps: tdNFCe is 3 in memory and "65" in the layout. The td prefix is
// shared with TkfteTipoDataPeriodo, where tdSemData is also 0, so an integer alone does not tell
// the two enumerations apart.
inline constexpr CodeTable<TkfteTipoDocumento, 5> kTiposDocumento{
    {{tdDeclaracao, "00"}, {tdDutoviario, "10"}, {tdCFeSAT, "59"}, {tdNFCe, "65"}, {tdOutros, "99"}}};
inline std::string TpDocumentoToStr(TkfteTipoDocumento t) { return kTiposDocumento.ToCode(t); }
// Reads the tpDoc of infOutros only. The earlier paper documents use the same element name with
// other meanings: "10" is tdDutoviario here and daCCPI in StrToTpDocumentoAnterior.
inline TkfteTipoDocumento StrToTpDocumento(bool& ok, std::string_view s) { return kTiposDocumento.FromCode(ok, s); }

// Kind of a previous paper transport document (tpDoc).
enum TkfteTipoDocumentoAnterior : int {
  daCTRC,
  daCTAC,
  daACT,
  daNF7,
  daNF27,
  daCAN,
  daCTMC,
  daATRE,
  daDTA,
  daCAI,
  daCCPI,
  daCA,
  daTIF,
  daBL,
  // Its integer is 14 but its code is "99". A new kind belongs above it, with a row of its own in
  // the table and a larger row count in the table's type.
  daOutros
};
// Up to daBL the code is the integer padded to two digits, so daCAI, 9, is "09". The leading zero
// is part of the code: "9" is not in the table.
inline constexpr CodeTable<TkfteTipoDocumentoAnterior, 15> kTiposDocumentoAnterior{{{daCTRC, "00"},
                                                                                    {daCTAC, "01"},
                                                                                    {daACT, "02"},
                                                                                    {daNF7, "03"},
                                                                                    {daNF27, "04"},
                                                                                    {daCAN, "05"},
                                                                                    {daCTMC, "06"},
                                                                                    {daATRE, "07"},
                                                                                    {daDTA, "08"},
                                                                                    {daCAI, "09"},
                                                                                    {daCCPI, "10"},
                                                                                    {daCA, "11"},
                                                                                    {daTIF, "12"},
                                                                                    {daBL, "13"},
                                                                                    {daOutros, "99"}}};
inline std::string TpDocumentoAnteriorToStr(TkfteTipoDocumentoAnterior t) { return kTiposDocumentoAnterior.ToCode(t); }
inline TkfteTipoDocumentoAnterior StrToTpDocumentoAnterior(bool& ok, std::string_view s) {
  return kTiposDocumentoAnterior.FromCode(ok, s);
}

// The carrier's own vehicle or a third party's (tpProp).
enum TkfteTipoPropriedade : int { tpProprio, tpTerceiro };
// Letters instead of digits, so the integers 0 and 1 must never be written in their place.
inline constexpr CodeTable<TkfteTipoPropriedade, 2> kTiposPropriedade{{{tpProprio, "P"}, {tpTerceiro, "T"}}};
inline std::string TpPropriedadeToStr(TkfteTipoPropriedade t) { return kTiposPropriedade.ToCode(t); }
inline TkfteTipoPropriedade StrToTpPropriedade(bool& ok, std::string_view s) {
  return kTiposPropriedade.FromCode(ok, s);
}

// Which railway of a mutual traffic (respFat, ferrEmi).
enum TkfteTrafegoMutuo : int { tmOrigem, tmDestino };
// Codes start at "1" while the integers start at 0, so tmDestino is 1 in memory and "2" in the
// layout. A cast would turn the destination railway into the origin.
inline constexpr CodeTable<TkfteTrafegoMutuo, 2> kFerroviasTrafegoMutuo{{{tmOrigem, "1"}, {tmDestino, "2"}}};
inline std::string TrafegoMutuoToStr(TkfteTrafegoMutuo t) { return kFerroviasTrafegoMutuo.ToCode(t); }
inline TkfteTrafegoMutuo StrToTrafegoMutuo(bool& ok, std::string_view s) {
  return kFerroviasTrafegoMutuo.FromCode(ok, s);
}

// Whether a multimodal document is negotiable (indNegociavel).
enum TkfnindNegociavel : int { inNaoNegociavel, inNegociavel };
// Here 0 and 1 do mean no and yes, unlike in kRetiras.
inline constexpr CodeTable<TkfnindNegociavel, 2> kIndicadoresNegociavel{{{inNaoNegociavel, "0"}, {inNegociavel, "1"}}};
inline std::string indNegociavelToStr(TkfnindNegociavel t) { return kIndicadoresNegociavel.ToCode(t); }
inline TkfnindNegociavel StrToindNegociavel(bool& ok, std::string_view s) {
  return kIndicadoresNegociavel.FromCode(ok, s);
}

// Tractor or trailer (tpVeic).
enum TkfteTipoVeiculo : int { tvTracao, tvReboque };
// Zero is the tractor, so a value-initialized field of this type describes a tractor with code
// "0".
inline constexpr CodeTable<TkfteTipoVeiculo, 2> kTiposVeiculo{{{tvTracao, "0"}, {tvReboque, "1"}}};
inline std::string TpVeiculoToStr(TkfteTipoVeiculo t) { return kTiposVeiculo.ToCode(t); }
inline TkfteTipoVeiculo StrToTpVeiculo(bool& ok, std::string_view s) { return kTiposVeiculo.FromCode(ok, s); }

// Who insures the cargo (respSeg).
enum TkfteRspSeg : int { rsRemetente, rsExpedidor, rsRecebedor, rsDestinatario, rsEmitenteCTe, rsTomadorServico };
// The issuer and the taker follow the four cargo parties as "4" and "5". TpRspSeguroToStrText
// keeps its own rows for the same six members, and a change here has to be carried over there.
inline constexpr CodeTable<TkfteRspSeg, 6> kResponsaveisSeguro{{{rsRemetente, "0"},
                                                                {rsExpedidor, "1"},
                                                                {rsRecebedor, "2"},
                                                                {rsDestinatario, "3"},
                                                                {rsEmitenteCTe, "4"},
                                                                {rsTomadorServico, "5"}}};
inline std::string TpRspSeguroToStr(TkfteRspSeg t) { return kResponsaveisSeguro.ToCode(t); }
inline TkfteRspSeg StrToTpRspSeguro(bool& ok, std::string_view s) { return kResponsaveisSeguro.FromCode(ok, s); }
std::string TpRspSeguroToStrText(TkfteRspSeg t);

// Kind of value carried (tpEspecie).
enum TEspecie : int { teNumerario, teCheque, teMoeda, teOutros };
// Each code is one above the integer: teMoeda is 2 and writes "3". The te prefix is also used by
// teNormal of the shared emission type, so new names must avoid clashing with that as well.
inline constexpr CodeTable<TEspecie, 4> kEspecies{
    {{teNumerario, "1"}, {teCheque, "2"}, {teMoeda, "3"}, {teOutros, "4"}}};
inline std::string TEspecieToStr(TEspecie t) { return kEspecies.ToCode(t); }
inline TEspecie StrToTEspecie(bool& ok, std::string_view s) { return kEspecies.FromCode(ok, s); }

// Handling of an air cargo (cInfManu).
enum TpInfManu : int {
  imCEEAV,
  imAPCDEA,
  imSAC,
  imAPDENR,
  imAPQI,
  imGSR,
  imNR,
  imAPCC,
  imAAGA,
  // This member and the five after it have codes in kManuseios only, so a document in layout 2.00
  // cannot express them.
  imPI965,
  imPI966,
  imPI967,
  imPI968,
  imPI969,
  imPI970,
  imOUTRO
};
// Each code is the integer plus one in two digits, so imPI965, 9, is "10". The rule ends at
// imOUTRO, which is 15 and writes "99", not "16".
inline constexpr CodeTable<TpInfManu, 16> kManuseios{{{imCEEAV, "01"},
                                                      {imAPCDEA, "02"},
                                                      {imSAC, "03"},
                                                      {imAPDENR, "04"},
                                                      {imAPQI, "05"},
                                                      {imGSR, "06"},
                                                      {imNR, "07"},
                                                      {imAPCC, "08"},
                                                      {imAAGA, "09"},
                                                      {imPI965, "10"},
                                                      {imPI966, "11"},
                                                      {imPI967, "12"},
                                                      {imPI968, "13"},
                                                      {imPI969, "14"},
                                                      {imPI970, "15"},
                                                      {imOUTRO, "99"}}};
inline std::string TpInfManuToStr(TpInfManu t) { return kManuseios.ToCode(t); }
// The caller must pick the reader by layout version, because nothing in the text names it: "01" is
// in this table, while layout 2.00 writes "1" for the same handling. Only "99" is common to both.
inline TpInfManu StrToTpInfManu(bool& ok, std::string_view s) { return kManuseios.FromCode(ok, s); }
// Layout 2.00 has other codes, and none for imPI965 to imPI970.
inline constexpr CodeTable<TpInfManu, 10> kManuseiosV2{{{imCEEAV, "1"},
                                                        {imAPCDEA, "2"},
                                                        {imSAC, "3"},
                                                        {imAPDENR, "4"},
                                                        {imAPQI, "5"},
                                                        {imGSR, "6"},
                                                        {imNR, "7"},
                                                        {imAPCC, "8"},
                                                        {imAAGA, "9"},
                                                        {imOUTRO, "99"}}};
// Ten of the sixteen members have a row. Check for imPI965 to imPI970 before calling this for a
// document in layout 2.00, since a handling read from a later layout may be one of them.
inline std::string TpInfManuToStrV2(TpInfManu t) { return kManuseiosV2.ToCode(t); }
// Every value that this reader finds in its table can also be written by TpInfManuToStr, so imSAC
// read from "3" becomes "03" in a later layout. The way back fails for the members without a row.
inline TpInfManu StrToTpInfManuV2(bool& ok, std::string_view s) { return kManuseiosV2.FromCode(ok, s); }

// Unit of a dangerous good (uniAP).
enum TpUniMed : int { umKG, umKGG, umLitros, umTI, umUnidades };
// One above the integer throughout: umLitros is 2 and writes "3". A cast of code "2" would give
// litres instead of umKGG.
inline constexpr CodeTable<TpUniMed, 5> kUnidadesProdutoPerigoso{
    {{umKG, "1"}, {umKGG, "2"}, {umLitros, "3"}, {umTI, "4"}, {umUnidades, "5"}}};
inline std::string UniMedToStr(TpUniMed t) { return kUnidadesProdutoPerigoso.ToCode(t); }
inline TpUniMed StrToUniMed(bool& ok, std::string_view s) { return kUnidadesProdutoPerigoso.FromCode(ok, s); }

// Kind of charter (tpFretamento).
enum TtpFretamento : int { tfNenhum, tfEventual, tpContinuo };
// tpContinuo belongs to this enumeration even though it shares its prefix with tpProprio and
// tpTerceiro of TkfteTipoPropriedade. tfNenhum holds the zero position, so the integers of the
// other two match their codes.
inline constexpr CodeTable<TtpFretamento, 3> kTiposFretamento{{{tfNenhum, ""}, {tfEventual, "1"}, {tpContinuo, "2"}}};
inline std::string TpFretamentoToStr(TtpFretamento t) { return kTiposFretamento.ToCode(t); }
inline TtpFretamento StrToTpFretamento(bool& ok, std::string_view s) { return kTiposFretamento.FromCode(ok, s); }

// Value component of a GTV-e (tpComp).
enum TtpComp : int { tcCustodia, tcEmbarque, tcTempodeespera, tcMalote, tcAdValorem, tcOutros };
// Codes are one above the integers, from tcCustodia, 0 and "1", to tcOutros, 5 and "6". tcNormal
// of TkfteTipoCTe is 0 too, so keep the two types apart when comparing.
inline constexpr CodeTable<TtpComp, 6> kComponentesGTVe{{{tcCustodia, "1"},
                                                         {tcEmbarque, "2"},
                                                         {tcTempodeespera, "3"},
                                                         {tcMalote, "4"},
                                                         {tcAdValorem, "5"},
                                                         {tcOutros, "6"}}};
inline std::string tpCompToStr(TtpComp t) { return kComponentesGTVe.ToCode(t); }
inline TtpComp StrTotpComp(bool& ok, std::string_view s) { return kComponentesGTVe.FromCode(ok, s); }

// National or foreign cash (tpNumerario).
enum TtpNumerario : int { tnNacional, tnEstrangeiro };
// Codes start at "1", so tnEstrangeiro is 1 in memory and "2" in the layout. Cast instead of
// looked up, foreign cash would be written as national.
inline constexpr CodeTable<TtpNumerario, 2> kTiposNumerario{{{tnNacional, "1"}, {tnEstrangeiro, "2"}}};
inline std::string tpNumerarioToStr(TtpNumerario t) { return kTiposNumerario.ToCode(t); }
inline TtpNumerario StrTotpNumerario(bool& ok, std::string_view s) { return kTiposNumerario.FromCode(ok, s); }

// Tax regime of the issuer (CRT).
enum TCRT : int { crtNenhum, crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtSimplesNacionalMEI };
// TEmit.CRT starts at crtNenhum, so an issuer has one of the regimes "1" to "4" only after the
// field is set. With crtNenhum in position 0, the other integers equal their codes.
inline constexpr CodeTable<TCRT, 5> kRegimesTributarios{{{crtNenhum, ""},
                                                         {crtSimplesNacional, "1"},
                                                         {crtSimplesExcessoReceita, "2"},
                                                         {crtRegimeNormal, "3"},
                                                         {crtSimplesNacionalMEI, "4"}}};
inline std::string CRTCTeToStr(TCRT t) { return kRegimesTributarios.ToCode(t); }
inline TCRT StrToCRTCTe(bool& ok, std::string_view s) { return kRegimesTributarios.FromCode(ok, s); }

// Why a delivery failed (tpMotivo).
enum TtpMotivo : int { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
// tmOutro differs by one letter from tmOutros of TkfteTomador, and both write "4". The integers
// differ, 3 here and 4 there, because these codes start at "1" and those at "0".
inline constexpr CodeTable<TtpMotivo, 4> kMotivosInsucesso{
    {{tmNaoEncontrado, "1"}, {tmRecusa, "2"}, {tmInexistente, "3"}, {tmOutro, "4"}}};
inline std::string tpMotivoToStr(TtpMotivo t) { return kMotivosInsucesso.ToCode(t); }
inline TtpMotivo StrTotpMotivo(bool& ok, std::string_view s) { return kMotivosInsucesso.FromCode(ok, s); }

}  // namespace tarvo::cte
