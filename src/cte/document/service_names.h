// The CT-e web services, their names in the service-address table and the schemas of their messages.
#pragma once

#include <string>
#include <string_view>

#include "foundation/core/code_table.h"

namespace tarvo::cte {

// A new service needs an entry in kServicosCTe, with its size raised, and a case in
// LayOutToSchema; without the case it would map to schErro.
enum TLayOutCTe : int {
  LayCTeRecepcao,
  LayCTeRetRecepcao,
  LayCTeCancelamento,
  LayCTeInutilizacao,
  LayCTeConsulta,
  LayCTeStatusServico,
  LayCTeCadastro,
  LayCTeEvento,
  LayCTeEventoAN,
  LayCTeDistDFeInt,
  LayCTeRecepcaoOS,
  LayCTeRecepcaoSinc,
  LayCTeRecepcaoGTVe
};
// The service name cannot be derived from the enumerator: LayCTeConsulta is "CTeConsultaProtocolo"
// and LayCTeEvento is "RecepcaoEvento". Both conversions below use this one table, so an entry
// added here serves both directions.
inline constexpr CodeTable<TLayOutCTe, 13> kServicosCTe{{{LayCTeRecepcao, "CTeRecepcao"},
                                                         {LayCTeRetRecepcao, "CTeRetRecepcao"},
                                                         {LayCTeCancelamento, "CTeCancelamento"},
                                                         {LayCTeInutilizacao, "CTeInutilizacao"},
                                                         {LayCTeConsulta, "CTeConsultaProtocolo"},
                                                         {LayCTeStatusServico, "CTeStatusServico"},
                                                         {LayCTeCadastro, "CTeConsultaCadastro"},
                                                         {LayCTeEvento, "RecepcaoEvento"},
                                                         {LayCTeEventoAN, "RecepcaoEventoAN"},
                                                         {LayCTeDistDFeInt, "CTeDistribuicaoDFe"},
                                                         {LayCTeRecepcaoOS, "CTeRecepcaoOS"},
                                                         {LayCTeRecepcaoSinc, "CTeRecepcaoSinc"},
                                                         {LayCTeRecepcaoGTVe, "CTeRecepcaoGTVe"}}};
inline std::string LayOutToServico(TLayOutCTe t) { return kServicosCTe.ToCode(t); }
// The result of the lookup is reported through ok, so check it before using the returned value.
inline TLayOutCTe ServicoToLayOut(bool& ok, std::string_view s) { return kServicosCTe.FromCode(ok, s); }

// schErro comes first and is therefore 0, which makes a zero-initialised schema the error value.
// SchemaCTeToStr has a name for each enumerator.
enum TSchemaCTe : int {
  schErro,
  schCTe,
  schCTeOS,
  schGTVe,
  schcancCTe,
  schInutCTe,
  schEventoCTe,
  schconsReciCTe,
  schconsSitCTe,
  schconsStatServCTe,
  schconsCad,
  schcteModalAereo,
  schcteModalAquaviario,
  schcteModalDutoviario,
  schcteModalFerroviario,
  schcteModalRodoviario,
  schcteMultiModal,
  schevEPECCTe,
  schevCancCTe,
  schevRegMultimodal,
  schevCCeCTe,
  schdistDFeInt,
  // Stands apart from the other modal schemas, so a range test from schcteModalAereo to
  // schcteMultiModal would miss it.
  schcteModalRodoviarioOS,
  schevPrestDesacordo,
  schevGTV,
  schevCECTe,
  schevCancCECTe,
  schevCancPrestDesacordo,
  schevIECTe,
  schevCancIECTe
};
// The stem of the schema's file name.
std::string SchemaCTeToStr(TSchemaCTe t);
// The schema that validates the service's message; schErro for a value outside the enumeration.
TSchemaCTe LayOutToSchema(TLayOutCTe t);

// What the CT-e component is busy with.
enum TStatusZarqCTe : int {
  // As the first value this is 0, so a zero-initialised status means idle.
  stCTeIdle,
  stCTeStatusServico,
  stCTeRecepcao,
  stCTeRetRecepcao,
  stCTeConsulta,
  stCTeCancelamento,
  stCTeInutilizacao,
  stCTeRecibo,
  stCTeCadastro,
  stCTeEmail,
  stCTeCCe,
  stCTeEvento,
  stCTeDistDFeInt,
  stCTeEnvioWebService
};

}  // namespace tarvo::cte
