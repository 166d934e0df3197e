// The replies of the manifest services that carry no event: situation, manifests not yet closed, lot reception.
//
// Put the SOAP body in Leitor (see TextForReader) and call LerXml. It is false, with nothing changed, when the
// reply's root is missing, and false too when a field cannot be read; what was read before that stays. It never
// throws. Every field that a read reaches is assigned, so an absent element reads as empty or zero.
#pragma once

#include <string>

#include "foundation/codes/codes.h"
#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/reader.h"
#include "mdfe/document/processed.h"

namespace tarvo::mdfe {

// One procEventoMDFe of a situation reply, its bytes as they came (the inner element where the reply wraps it), for
// the event reply reader.
struct TRetEventoMDFeCollectionItem {
  std::string XML;
};
using TRetEventoMDFeCollection = TZarqObjectList<TRetEventoMDFeCollectionItem>;

// retConsSitMDFe; the synchronous reception reads its retMDFe here under that name.
class TRetConsSitMDFe {
 public:
  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  // Only for an authorised (100, 150), cancelled (101) or closed (132) manifest, whose protocol is read; otherwise
  // these three keep their values.
  std::string chMDFe;
  TProcMDFe protMDFe;
  std::string XMLprotMDFe;                  // the element's bytes; the inner one where the reply wraps it
  TRetEventoMDFeCollection procEventoMDFe;  // replaced by every read, whatever cStat is

  bool LerXml();
};

struct TRetInfMDFeCollectionItem {
  std::string chMDFe;
  std::string nProt;
};
using TRetInfMDFeCollection = TZarqObjectList<TRetInfMDFeCollectionItem>;

// retConsMDFeNaoEnc.
class TRetConsMDFeNaoEnc {
 public:
  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TRetInfMDFeCollection InfMDFe;  // replaced by every read

  bool LerXml();
};

// The receipt of a lot.
struct TInfREC {
  std::string nRec;
  DateTime dhRecbto;
  int tMed = 0;  // the mean processing time announced, in seconds
};

// retEnviMDFe. The receipt's fields are taken wherever they stand in the reply.
class TretEnvMDFe {
 public:
  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  int cStat = 0;
  int cUF = 0;
  std::string verAplic;
  std::string xMotivo;
  TInfREC infRec;

  bool LerXml();
};

}  // namespace tarvo::mdfe
