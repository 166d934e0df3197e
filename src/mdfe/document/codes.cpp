/*
 * Holds the conversions that go beyond a plain code lookup: a layout version to and from a number,
 * the printed name of the insurance party, a schema's file name, and the schema that belongs to a
 * web service. The two private tables feed the text functions, while versions and services are
 * matched by comparison and switch. LayOutToSchema and SchemaMDFeToStr chain, so a service leads
 * to its schema name in two steps. Nothing here keeps state.
 */
#include "mdfe/document/codes.h"

namespace tarvo::mdfe {
namespace {

// A second table over the enumeration that kResponsaveisSeguroMDFe already covers: that one gives
// "1" for rsEmitente, this one the word.
inline constexpr CodeTable<TRspSegMDFe, 2> kResponsaveisSeguroTexto{
    {{rsEmitente, "EMITENTE"}, {rsTomadorServico, "TOMADOR SERVICO"}}};

// A new schema needs a row here besides its enumerator, or its name comes out as "".
inline constexpr CodeTable<TSchemaMDFe, 19> kSchemas{{{schErro, "Erro"},
                                                      {schMDFe, "MDFe"},
                                                      {schEventoMDFe, "EventoMDFe"},
                                                      {schconsReciMDFe, "consReciMDFe"},
                                                      {schconsSitMDFe, "consSitMDFe"},
                                                      {schconsStatServMDFe, "consStatServMDFe"},
                                                      {schmdfeModalAereo, "mdfeModalAereo"},
                                                      {schmdfeModalAquaviario, "mdfeModalAquaviario"},
                                                      {schmdfeModalFerroviario, "mdfeModalFerroviario"},
                                                      {schmdfeModalRodoviario, "mdfeModalRodoviario"},
                                                      {schevCancMDFe, "evCancMDFe"},
                                                      {schevEncMDFe, "evEncMDFe"},
                                                      {schevIncCondutorMDFe, "evIncCondutorMDFe"},
                                                      {schdistDFeInt, "distDFeInt"},
                                                      {schconsMDFeNaoEnc, "consMDFeNaoEnc"},
                                                      {schevInclusaoDFeMDFe, "evInclusaoDFeMDFe"},
                                                      {schevPagtoOperMDFe, "evPagtoOperMDFe"},
                                                      {schevConfirmaServMDFe, "evConfirmaServMDFe"},
                                                      {schevAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"}}};

}  // namespace

TVersaoMDFe DblToVersaoMDFe(bool& ok, double d) {
  ok = true;
  // Exact comparison is enough because 1.0 and 3.0 have exact binary forms. A near value such as
  // 3.1 falls through to the failure below.
  if (d == 1.0) return ve100;
  if (d == 3.0) return ve300;
  ok = false;
  return ve100;
}

double VersaoMDFeToDbl(TVersaoMDFe t) {
  switch (t) {
    case ve100:
      return 1.0;
    case ve300:
      return 3.0;
  }
  // Reached only by a value outside the enumerators. Passing this 0.0 back to DblToVersaoMDFe
  // clears `ok`.
  return 0.0;
}

std::string RspSeguroMDFeToStrText(TRspSegMDFe t) { return kResponsaveisSeguroTexto.ToCode(t); }

std::string SchemaMDFeToStr(TSchemaMDFe t) { return kSchemas.ToCode(t); }

TSchemaMDFe LayOutToSchema(TLayOutMDFe t) {
  switch (t) {
    // Two services share one schema, so a schema alone does not tell which service it came from.
    case LayMDFeRecepcao:
    case LayMDFeRecepcaoSinc:
      return schMDFe;
    case LayMDFeRetRecepcao:
      return schconsReciMDFe;
    case LayMDFeConsulta:
      return schconsSitMDFe;
    case LayMDFeStatusServico:
      return schconsStatServMDFe;
    case LayMDFeEvento:
      return schEventoMDFe;
    case LayMDFeConsNaoEnc:
      return schconsMDFeNaoEnc;
    case LayMDFeDistDFeInt:
      return schdistDFeInt;
  }
  // SchemaMDFeToStr turns this into "Erro", not "", so callers should compare with schErro before
  // building a file name.
  return schErro;
}

}  // namespace tarvo::mdfe
