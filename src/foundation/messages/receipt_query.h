// The receipt query of an asynchronous reception and its reply with one protocol per document. As with the status
// messages, the family shows in `tagGrupoMsg` ("CTe": consReciCTe, retConsReciCTe, protCTe, chCTe).
#pragma once

#include <string>

#include "foundation/codes/codes.h"
#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"

namespace tarvo {

class TConsReciDFe {
 public:
  TConsReciDFe(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg)
      : Versao(std::move(AVersao)), NameSpace(std::move(ANameSpace)), tagGrupoMsg(std::move(AtagGrupoMsg)) {}

  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string nRec;
  const std::string Versao;
  const std::string NameSpace;
  const std::string tagGrupoMsg;

  // False when it raised alerts, such as a receipt that is not 15 digits; the XML is written all the same.
  bool GerarXML();
  // The digits of nRec, then "-ped-rec.xml".
  std::string ObterNomeArquivo() const;
};

struct TProtDFeCollectionItem {
  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string chDFe;
  DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string XMLprotDFe;  // the whole protocol element, as received
  int cMsg = 0;
  std::string xMsg;
};
using TProtDFeCollection = TZarqObjectList<TProtDFeCollectionItem>;

// One object reads one reply.
class TRetConsReciDFe {
 public:
  explicit TRetConsReciDFe(std::string AtagGrupoMsg) : tagGrupoMsg(std::move(AtagGrupoMsg)) {}

  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  std::string nRec;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  int cMsg = 0;
  std::string xMsg;
  TProtDFeCollection ProtDFe;  // read only when cStat is 104 (the batch was processed)
  const std::string tagGrupoMsg;

  // False without a root of this family or when reading failed; what was read before a failure stays.
  bool LerXML();
};

}  // namespace tarvo
