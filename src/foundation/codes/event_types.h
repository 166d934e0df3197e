// The events that can be registered against a fiscal document, and their six-digit codes.
//
// Seven codes mean different events in different document families, so reading a code needs the family.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

enum TkfnTpEvento : int {
  teNaoMapeado,
  teCCe,
  teCancelamento,
  teManifDestConfirmacao,
  teManifDestCiencia,
  teManifDestDesconhecimento,
  teManifDestOperNaoRealizada,
  teEncerramento,
  teEPEC,
  teInclusaoCondutor,
  teMultiModal,
  teRegistroPassagem,
  teRegistroPassagemBRId,
  teEPECNFe,
  teRegistroCTe,
  teRegistroPassagemNFeCancelado,
  teRegistroPassagemNFeRFID,
  teCTeCancelado,
  teMDFeCancelado,
  teVistoriaSuframa,
  tePedProrrog1,
  tePedProrrog2,
  teCanPedProrrog1,
  teCanPedProrrog2,
  teEventoFiscoPP1,
  teEventoFiscoPP2,
  teEventoFiscoCPP1,
  teEventoFiscoCPP2,
  teRegistroPassagemNFe,
  teConfInternalizacao,
  teCTeAutorizado,
  teMDFeAutorizado,
  tePrestDesacordo,
  teGTV,
  teMDFeAutorizado2,
  teNaoEmbarque,
  teMDFeCancelado2,
  teMDFeAutorizadoComCTe,
  teRegPasNfeProMDFe,
  teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte,
  teCancelamentoMDFeAutComCTe,
  teAverbacaoExportacao,
  teAutCteComplementar,
  teCancCteComplementar,
  teCTeSubstituicao,
  teCTeAnulacao,
  teLiberacaoEPEC,
  teLiberacaoPrazoCanc,
  teAutorizadoRedespacho,
  teautorizadoRedespIntermed,
  teAutorizadoSubcontratacao,
  teautorizadoServMultimodal,
  teCancSubst,
  teAlteracaoPoltrona,
  teComprEntrega,
  teCancComprEntrega,
  teInclusaoDFe,
  teAutorizadoSubstituicao,
  teAutorizadoAjuste,
  teLiberacaoPrazoCancelado,
  tePagamentoOperacao,
  teExcessoBagagem,
  teEncerramentoFisco,
  teComprEntregaNFe,
  teCancComprEntregaNFe,
  teAtorInteressadoNFe,
  teComprEntregaCTe,
  teCancComprEntregaCTe,
  teConfirmaServMDFe,
  teAlteracaoPagtoServMDFe,
  teCancPrestDesacordo,
  teInsucessoEntregaCTe,
  teCancInsucessoEntregaCTe
};

std::string TpEventoToStr(TkfnTpEvento t);
// The short name, which names the folder of that type's files. Some types have none.
std::string TpEventoToDescStr(TkfnTpEvento t);

// The converter of each family. A code that the family does not use clears `ok` and gives teNaoMapeado.
TkfnTpEvento StrToTpEventoNFe(bool& ok, std::string_view s);
TkfnTpEvento StrToTpEventoCTe(bool& ok, std::string_view s);
TkfnTpEvento StrToTpEventoMDFe(bool& ok, std::string_view s);

using EventCodeConverter = TkfnTpEvento (*)(bool& ok, std::string_view s);

// Adds a family to the registry, which starts with "NFe", "CTe" and "MDFe". Names ignore letter case, and a family's
// first converter stays. Must not run while another thread converts.
void RegisterStrToTpEventoDFe(EventCodeConverter AConvertProcedure, std::string_view ADFe);

// Converts with the family's converter. An unknown family gives teNaoMapeado and leaves `ok` as it was.
TkfnTpEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view aDFe);

}  // namespace tarvo
