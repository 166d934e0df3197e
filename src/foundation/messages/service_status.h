// The service-status request and its reply, alike for every document family: the family shows in the suffix of the
// root's name (`tagGrupoMsg`, such as "CTe"), in the namespace and in the version.
#pragma once

#include <string>

#include "foundation/codes/codes.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"

namespace tarvo {

class TConsStatServ {
 public:
  // `ANameSpace` is the whole declaration, such as xmlns="http://...", written as it stands.
  TConsStatServ(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, bool AGerarcUF)
      : Versao(std::move(AVersao)),
        NameSpace(std::move(ANameSpace)),
        tagGrupoMsg(std::move(AtagGrupoMsg)),
        GerarcUF(AGerarcUF) {}

  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taProducao;
  int cUF = 0;
  const std::string Versao;
  const std::string NameSpace;
  const std::string tagGrupoMsg;
  const bool GerarcUF;

  // Writes the request into Gerador.ArquivoFormatoXML; false when it raised alerts (the XML is written all the same).
  bool GerarXML();
  // yyyymmddhhnnss-ped-sta.xml
  std::string ObterNomeArquivo() const;
};

class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(std::string AtagGrupoMsg) : tagGrupoMsg(std::move(AtagGrupoMsg)) {}

  TLeitor Leitor;  // the caller gives it the reply text
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime dhRecbto;
  int tMed = 0;
  DateTime dhRetorno;
  std::string xObs;
  const std::string tagGrupoMsg;

  // False when the reply has no root of this family, or could not be read; what was read before a failure stays.
  bool LerXml();
};

}  // namespace tarvo
