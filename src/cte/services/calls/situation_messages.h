// The situation query of one CT-e (consSitCTe) and its reply (retConsSitCTe), whose reader also serves the replies of
// a synchronous reception.
#pragma once

#include <string>

#include "cte/document/processed.h"
#include "cte/services/events/event_reply.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"

namespace tarvo::cte {

class TConsSitCTe {
 public:
  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string chCTe;
  std::string Versao;

  // True when no value raised an alert (an invalid key does); the request is written all the same.
  bool GerarXML();
};

struct TRetCancCTe {
  std::string versao;
  std::string Id;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chCTe;
  DateTime dhRecbto;
  std::string nProt;
};

struct TRetEventoCTeCollectionItem {
  TRetEventoCTe RetEventoCTe;
};
using TRetEventoCTeCollection = TZarqObjectList<TRetEventoCTeCollectionItem>;

class TRetConsSitCTe {
 public:
  TLeitor Leitor;  // the caller gives it the raw reply
  std::string versao;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chCTe;
  TProcCTe protCTe;
  TRetCancCTe retCancCTe;
  TRetEventoCTeCollection procEventoCTe;
  std::string XMLprotCTe;  // the whole protCTe element, cut from the raw reply

  // Reads the reply: its protocol whenever the reply has one (whatever the status), its cancellation and its
  // processed events. False without a retConsSitCTe element or when reading failed; never throws.
  bool LerXml();
};

}  // namespace tarvo::cte
