// Reads the authoriser's answer to an MDF-e event (retEventoMDFe) and, in the same pass, an echoed signed event
// (eventoMDFe), such as the two halves of a procEventoMDFe.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/core/object_list.h"
#include "foundation/xml/reader.h"
#include "foundation/xml/signature.h"
#include "mdfe/services/event_model.h"

namespace tarvo::mdfe {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TZarqObjectList<TRetInfEventoCollectionItem>;

class TRetEventoMDFe {
 public:
  TLeitor Leitor;  // the caller gives it the raw text (see TextForReader)
  std::int64_t idLote = 0;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;  // of the last answer read
  std::string verAplic;
  int cStat = 0;
  int cOrgao = 0;
  std::string xMotivo;
  TRetInfEventoCollection retEvento;  // one item per answer; one empty item for a reply root without answers
  TInfEvento InfEvento;               // the echoed request
  std::string XML;                    // set by callers
  TSignature signature;

  // True when an echoed event or a reply root was found. Absent fields read as empty or zero; it never throws.
  bool LerXml();
};

}  // namespace tarvo::mdfe
