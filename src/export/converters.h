// The texts by which a host names enumerated choices: mostly the identifiers of the values themselves ("tsNormal"),
// not their codes in the layout. Letter case is ignored. A text that matches no entry gives the table's first value
// (which is not always the enumeration's first). The exports read their arguments with HostChoice, which refuses
// such a text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/core/code_table.h"
#include "mdfe/document/codes.h"

namespace tarvo::exports {

inline constexpr CodeTable<TkfnUnidTransp, 7> kTarvoUnidTransp{{{utRodoTracao, "utRodoTracao"},
                                                                {utRodoReboque, "utRodoReboque"},
                                                                {utNavio, "utNavio"},
                                                                {utBalsa, "utBalsa"},
                                                                {utAeronave, "utAeronave"},
                                                                {utVagao, "utVagao"},
                                                                {utOutros, "utOutros"}}};
// tsGTV cannot be chosen.
inline constexpr CodeTable<cte::TkfteTipoServico, 8> kTarvoTpServ{{{cte::tsNormal, "tsNormal"},
                                                                   {cte::tsSubcontratacao, "tsSubcontratacao"},
                                                                   {cte::tsRedespacho, "tsRedespacho"},
                                                                   {cte::tsIntermediario, "tsIntermediario"},
                                                                   {cte::tsMultimodal, "tsMultimodal"},
                                                                   {cte::tsTranspPessoas, "tsTranspPessoas"},
                                                                   {cte::tsTranspValores, "tsTranspValores"},
                                                                   {cte::tsExcessoBagagem, "tsExcessoBagagem"}}};
inline constexpr CodeTable<TkfnUnidCarga, 4> kTarvoUnidCarga{
    {{ucContainer, "ucContainer"}, {ucULD, "ucULD"}, {ucPallet, "ucPallet"}, {ucOutros, "ucOutros"}}};
inline constexpr CodeTable<TkfteModeloNF, 2> kTarvoModeloNF{
    {{moNF011AAvulsa, "moNF011AAvulsa"}, {moNFProdutor, "moNFProdutor"}}};
// teSVCSP cannot be chosen.
inline constexpr CodeTable<TkfnTipoEmissao, 8> kTarvoTpEmis{{{teNormal, "teNormal"},
                                                             {teContingencia, "teContingencia"},
                                                             {teSCAN, "teSCAN"},
                                                             {teDPEC, "teDPEC"},
                                                             {teFSDA, "teFSDA"},
                                                             {teSVCAN, "teSVCAN"},
                                                             {teSVCRS, "teSVCRS"},
                                                             {teOffLine, "teOffline"}}};
inline constexpr CodeTable<TkfnTipoAmbiente, 2> kTarvoTpAmb{
    {{taProducao, "taProducao"}, {taHomologacao, "taHomologacao"}}};
// tiPaisagem cannot be chosen.
inline constexpr CodeTable<TkfnTipoImpressao, 5> kTarvoTpImp{{{tiSemGeracao, "tiSemGeracao"},
                                                              {tiRetrato, "tiRetrato"},
                                                              {tiSimplificado, "tiSimplificado"},
                                                              {tiNFCe, "tiNFCe"},
                                                              {tiMsgEletronica, "tiMsgEletronica"}}};
inline constexpr CodeTable<TkfnindIEDest, 3> kTarvoIndIEDest{
    {{inContribuinte, "inContribuinte"}, {inIsento, "inIsento"}, {inNaoContribuinte, "inNaoContribuinte"}}};
inline constexpr CodeTable<mdfe::TTransportadorMDFe, 4> kTarvoTpTransp{
    {{mdfe::ttNenhum, "ttNenhum"}, {mdfe::ttETC, "ttETC"}, {mdfe::ttTAC, "ttTAC"}, {mdfe::ttCTC, "ttCTC"}}};
inline constexpr CodeTable<cte::TkfteTipoDocumento, 5> kTarvoTpDocumentoInfDoc{{{cte::tdDeclaracao, "tdDeclaracao"},
                                                                                {cte::tdDutoviario, "tdDutoviario"},
                                                                                {cte::tdCFeSAT, "tdCFeSAT"},
                                                                                {cte::tdNFCe, "tdNFCe"},
                                                                                {cte::tdOutros, "tdOutros"}}};
inline constexpr CodeTable<cte::TtpFretamento, 3> kTarvoTpInfFretamento{
    {{cte::tfNenhum, "tfNenhum"}, {cte::tfEventual, "tfEventual"}, {cte::tpContinuo, "tpContinuo"}}};
// The first entry, and so the value of an unknown text, is the addressee.
inline constexpr CodeTable<cte::TkfteTomador, 5> kTarvoTpTomador{{{cte::tmDestinatario, "tmDestinatario"},
                                                                  {cte::tmExpedidor, "tmExpedidor"},
                                                                  {cte::tmOutros, "tmOutros"},
                                                                  {cte::tmRecebedor, "tmRecebedor"},
                                                                  {cte::tmRemetente, "tmRemetente"}}};
// tcGTVe cannot be chosen.
inline constexpr CodeTable<cte::TkfteTipoCTe, 4> kTarvotpCTe{{{cte::tcNormal, "tcNormal"},
                                                              {cte::tcComplemento, "tcComplemento"},
                                                              {cte::tcAnulacao, "tcAnulacao"},
                                                              {cte::tcSubstituto, "tcSubstituto"}}};
// The first entry, and so the value of an unknown text, is a full load.
inline constexpr CodeTable<cte::TkfteLotacao, 2> kTarvoTipoLotacao{{{cte::ltSim, "ltSim"}, {cte::ltNao, "ltNao"}}};
inline constexpr CodeTable<TkfteProp, 3> kTarvoTipoProprietarioVeiculo{
    {{tpTACAgregado, "tpTACAgregado"}, {tpTACIndependente, "tpTACIndependente"}, {tpOutros, "tpOutros"}}};
inline constexpr CodeTable<TkfteModal, 6> kTarvoTpModal{{{mdRodoviario, "mdRodoviario"},
                                                         {mdAereo, "mdAereo"},
                                                         {mdAquaviario, "mdAquaviario"},
                                                         {mdFerroviario, "mdFerroviario"},
                                                         {mdDutoviario, "mdDutoviario"},
                                                         {mdMultimodal, "mdMultimodal"}}};
inline constexpr CodeTable<cte::TkfteTipoPropriedade, 2> kTarvoTipoProprietario{
    {{cte::tpProprio, "tpProprio"}, {cte::tpTerceiro, "tpTerceiro"}}};
inline constexpr CodeTable<cte::TkfteFormaPagamento, 3> kTarvotpforPag{
    {{cte::fpPago, "fpPago"}, {cte::fpAPagar, "fpAPagar"}, {cte::fpOutros, "fpOutros"}}};
inline constexpr CodeTable<cte::TkfteRspSeg, 6> kTarvoTpRspSeguro{{{cte::rsRemetente, "rsRemetente"},
                                                                   {cte::rsExpedidor, "rsExpedidor"},
                                                                   {cte::rsRecebedor, "rsRecebedor"},
                                                                   {cte::rsDestinatario, "rsDestinatario"},
                                                                   {cte::rsEmitenteCTe, "rsEmitenteCTe"},
                                                                   {cte::rsTomadorServico, "rsTomadorServico"}}};
// Hosts name the issuer of the manifest as the CT-e's sender.
inline constexpr CodeTable<mdfe::TRspSegMDFe, 2> kTarvoTpRspSeguroMDFe{
    {{mdfe::rsEmitente, "rsRemetente"}, {mdfe::rsTomadorServico, "rsTomadorServico"}}};
// teTranspCTeGlobalizado cannot be chosen.
inline constexpr CodeTable<mdfe::TTpEmitenteMDFe, 2> kTarvoTpEmit{
    {{mdfe::teTransportadora, "teTransportadora"}, {mdfe::teTranspCargaPropria, "teTranspCargaPropria"}}};
inline constexpr CodeTable<mdfe::TModalMDFe, 4> kTarvoModal{{{mdfe::moRodoviario, "moRodoviario"},
                                                             {mdfe::moAereo, "moAereo"},
                                                             {mdfe::moAquaviario, "moAquaviario"},
                                                             {mdfe::moFerroviario, "moFerroviario"}}};
inline constexpr CodeTable<TkfnProcessoEmissao, 4> kTarvoProcEmi{
    {{peAplicativoContribuinte, "peAplicativoContribuinte"},
     {peAvulsaFisco, "peAvulsaFisco"},
     {peAvulsaContribuinte, "peAvulsaContribuinte"},
     {peContribuinteAplicativoFisco, "peContribuinteAplicativoFisco"}}};
inline constexpr CodeTable<TkfteTipoRodado, 7> kTarvoTpTipoRodado{{{trNaoAplicavel, "trNaoAplicavel"},
                                                                   {trTruck, "trTruck"},
                                                                   {trToco, "trToco"},
                                                                   {trCavaloMecanico, "trCavaloMecanico"},
                                                                   {trVAN, "trVAN"},
                                                                   {trUtilitario, "trUtilitario"},
                                                                   {trOutros, "trOutros"}}};
inline constexpr CodeTable<cte::TkfteTipoVeiculo, 2> kTarvoTipoVeiculo{
    {{cte::tvTracao, "tvTracao"}, {cte::tvReboque, "tvReboque"}}};
inline constexpr CodeTable<TkfteTipoCarroceria, 6> kTarvoTipoCarroceria{{{tcNaoAplicavel, "tcNaoAplicavel"},
                                                                         {tcAberta, "tcAberta"},
                                                                         {tcFechada, "tcFechada"},
                                                                         {tcGraneleira, "tcGraneleira"},
                                                                         {tcPortaContainer, "tcPortaContainer"},
                                                                         {tcSider, "tcSider"}}};
// Texts that the layout fixes to one code: the manifest's model and the mark of a document delivered again.
inline constexpr CodeTable<std::string_view, 1> kTarvoModeloMDFe{{{"58", "58"}}};
inline constexpr CodeTable<std::string_view, 1> kTarvoIndReentrega{{{"1", "1"}}};
inline constexpr CodeTable<TUnidMed, 6> kTarvoUnidMed{
    {{uM3, "uM3"}, {uKG, "uKG"}, {uTON, "uTON"}, {uUNIDADE, "uUNIDADE"}, {uLITROS, "uLITROS"}, {uMMBTU, "uMMBTU"}}};

// One converter each, named after its choice.
#define TARVO_CONVERTER(name, table)                                                                 \
  inline auto TarvoStrTo##name(bool& ok, std::string_view text) { return table.FromCode(ok, text); } \
  inline auto TarvoStrTo##name(std::string_view text) { return table.FromCode(text); }
TARVO_CONVERTER(TpUnidTransp, kTarvoUnidTransp)
TARVO_CONVERTER(TpServ, kTarvoTpServ)
TARVO_CONVERTER(TpUnidCarga, kTarvoUnidCarga)
TARVO_CONVERTER(ModeloNF, kTarvoModeloNF)
TARVO_CONVERTER(TpEmis, kTarvoTpEmis)
TARVO_CONVERTER(TpAmb, kTarvoTpAmb)
TARVO_CONVERTER(TpImp, kTarvoTpImp)
TARVO_CONVERTER(IndIEDest, kTarvoIndIEDest)
TARVO_CONVERTER(TpTransp, kTarvoTpTransp)
TARVO_CONVERTER(TpDocumentoInfDoc, kTarvoTpDocumentoInfDoc)
TARVO_CONVERTER(TpInfFretamento, kTarvoTpInfFretamento)
TARVO_CONVERTER(TpTomador, kTarvoTpTomador)
TARVO_CONVERTER(tpCTe, kTarvotpCTe)
TARVO_CONVERTER(TipoLotacao, kTarvoTipoLotacao)
TARVO_CONVERTER(TipoProprietarioVeiculo, kTarvoTipoProprietarioVeiculo)
TARVO_CONVERTER(TpModal, kTarvoTpModal)
TARVO_CONVERTER(TipoProprietario, kTarvoTipoProprietario)
TARVO_CONVERTER(tpforPag, kTarvotpforPag)
TARVO_CONVERTER(TpRspSeguro, kTarvoTpRspSeguro)
TARVO_CONVERTER(TpRspSeguroMDFe, kTarvoTpRspSeguroMDFe)
TARVO_CONVERTER(TpEmit, kTarvoTpEmit)
TARVO_CONVERTER(Modal, kTarvoModal)
TARVO_CONVERTER(ProcEmi, kTarvoProcEmi)
TARVO_CONVERTER(TpTipoRodado, kTarvoTpTipoRodado)
TARVO_CONVERTER(TipoVeiculo, kTarvoTipoVeiculo)
TARVO_CONVERTER(TipoCarroceria, kTarvoTipoCarroceria)
TARVO_CONVERTER(UnidMed, kTarvoUnidMed)
#undef TARVO_CONVERTER

// The issuer's tax regime as the host describes it, compared exactly; anything else, empty included, is crtNenhum.
// The text is UTF-8: the dashes of the first and third forms, and the second dash of the second, are en dashes.
cte::TCRT StrToCRTCTe(std::string_view text);

// Throws EConvertError: `text` is none of the texts that `argument` accepts, which the message lists.
[[noreturn]] void RefuseChoice(std::string_view argument, std::string_view text,
                               const std::vector<std::string_view>& accepted);

// The value that the host names by `text` for the export's argument `argument`: the empty text gives `empty`, the
// value the export gives an argument the host leaves out; any other text must be one of the table's (letter case
// ignored), or EConvertError names the argument and the texts it accepts. A table's empty code is no text to list.
template <class Table>
typename Table::Value HostChoice(const Table& table, std::string_view argument, std::string_view text,
                                 typename Table::Value empty) {
  if (text.empty()) return empty;
  bool ok = false;
  const typename Table::Value value = table.FromCode(ok, text);
  if (ok) return value;
  std::vector<std::string_view> accepted;
  for (const auto& entry : table.entries) {
    if (!entry.code.empty()) accepted.push_back(entry.code);
  }
  RefuseChoice(argument, text, accepted);
}

// As above; the empty text gives the table's first value, as the converters do.
template <class Table>
typename Table::Value HostChoice(const Table& table, std::string_view argument, std::string_view text) {
  return HostChoice(table, argument, text, table.entries[0].value);
}

// The state that the host names by `text` for the export's argument `argument`: one of the 27 abbreviations, or "EX"
// (abroad) where the layout takes it (`abroad`), letter case ignored and given in capitals. The empty text stays
// empty, as the argument left out; any other text throws EConvertError naming the argument and the texts it accepts.
std::string HostState(std::string_view argument, std::string_view text, bool abroad = true);

// The tax regime of CTe_Emit from the host's own bytes: one of StrToCRTCTe's texts in the host's code page or in
// UTF-8, letter case ignored; the empty text is crtNenhum, anything else is refused as HostChoice refuses.
cte::TCRT HostRegime(const char* text);

}  // namespace tarvo::exports
