/*
 * Finds the schema for a web service's message in two steps: LayOutToSchema picks the schema from
 * the service, and SchemaCTeToStr gives the stem of its file name. LayCTeEventoAN, for example,
 * gives schEventoCTe and then "EventoCTe". Neither keeps any state.
 */
#include "cte/document/service_names.h"

namespace tarvo::cte {

std::string SchemaCTeToStr(TSchemaCTe t) {
  // The size must equal the number of entries, which is one for each value of TSchemaCTe; a schema
  // added to the enumeration needs a line here and a larger size.
  static constexpr CodeTable<TSchemaCTe, 30> kNames{{{schErro, "Erro"},
                                                     {schCTe, "CTe"},
                                                     {schCTeOS, "CTeOS"},
                                                     {schGTVe, "GTVe"},
                                                     {schcancCTe, "cancCTe"},
                                                     {schInutCTe, "InutCTe"},
                                                     {schEventoCTe, "EventoCTe"},
                                                     {schconsReciCTe, "consReciCTe"},
                                                     {schconsSitCTe, "consSitCTe"},
                                                     {schconsStatServCTe, "consStatServCTe"},
                                                     {schconsCad, "consCad"},
                                                     {schcteModalAereo, "cteModalAereo"},
                                                     {schcteModalAquaviario, "cteModalAquaviario"},
                                                     {schcteModalDutoviario, "cteModalDutoviario"},
                                                     {schcteModalFerroviario, "cteModalFerroviario"},
                                                     {schcteModalRodoviario, "cteModalRodoviario"},
                                                     {schcteMultiModal, "cteMultiModal"},
                                                     {schevEPECCTe, "evEPECCTe"},
                                                     {schevCancCTe, "evCancCTe"},
                                                     {schevRegMultimodal, "evRegMultimodal"},
                                                     {schevCCeCTe, "evCCeCTe"},
                                                     {schdistDFeInt, "distDFeInt"},
                                                     {schcteModalRodoviarioOS, "cteModalRodoviarioOS"},
                                                     {schevPrestDesacordo, "evPrestDesacordo"},
                                                     {schevGTV, "evGTV"},
                                                     {schevCECTe, "evCECTe"},
                                                     {schevCancCECTe, "evCancCECTe"},
                                                     {schevCancPrestDesacordo, "evCancPrestDesacordo"},
                                                     {schevIECTe, "evIECTe"},
                                                     {schevCancIECTe, "evCancIECTe"}}};
  return kNames.ToCode(t);
}

TSchemaCTe LayOutToSchema(TLayOutCTe t) {
  // There is no default label, so a compiler that checks switches over enumerations can point out
  // a service added without a case. The modal schemas and those of single events are not among the
  // results, since no service maps to them.
  switch (t) {
    case LayCTeRecepcao:
    // The synchronous and the batch reception share one schema, while CT-e OS and GTV-e have their
    // own below.
    case LayCTeRecepcaoSinc:
      return schCTe;
    case LayCTeRetRecepcao:
      return schconsReciCTe;
    case LayCTeCancelamento:
      return schcancCTe;
    case LayCTeInutilizacao:
      return schInutCTe;
    case LayCTeConsulta:
      return schconsSitCTe;
    case LayCTeStatusServico:
      return schconsStatServCTe;
    case LayCTeCadastro:
      return schconsCad;
    case LayCTeEvento:
    // Events validate against the general event schema whichever of the two services receives
    // them.
    case LayCTeEventoAN:
      return schEventoCTe;
    case LayCTeDistDFeInt:
      return schdistDFeInt;
    case LayCTeRecepcaoOS:
      return schCTeOS;
    case LayCTeRecepcaoGTVe:
      return schGTVe;
  }
  // Every named service returns above, so only a number cast from outside the enumeration gets
  // here. SchemaCTeToStr turns the result into "Erro".
  return schErro;
}

}  // namespace tarvo::cte
