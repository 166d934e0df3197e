// TRetEventoCTe reads what the authority answers to an event (retEventoCTe and its namesakes), and the event part of
// an event document or of a processed one.
#pragma once

#include <cstdint>
#include <string>

#include "cte/services/events/event_model.h"
#include "foundation/xml/reader.h"
#include "foundation/xml/signature.h"

namespace tarvo::cte {

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TZarqObjectList<TRetInfEventoCollectionItem>;

class TRetEventoCTe {
 public:
  TLeitor Leitor;  // the caller gives it the text before LerXml
  std::int64_t idLote = 0;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;  // these three: of the last reply item
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  TInfEvento InfEvento;  // of an event document
  TRetInfEventoCollection retEvento;
  std::string XML;
  TSignature signature;

  // Reads Leitor's text: the event (eventoCTe, else evento) and the reply (retEnvEvento, retEventoCTe or
  // retEvento), one reply item per infEvento, or one empty item for a reply without any. Never throws: false when
  // neither part is there or reading failed, keeping what was read before.
  bool LerXml();

 private:
  void ReadEvent();
  void ReadDetail();
  bool ReadReply();
};

}  // namespace tarvo::cte
