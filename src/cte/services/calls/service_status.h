// TCTeStatusServico: whether the authoriser is in operation (107, or 113 when it warns of a scheduled stop).
#pragma once

#include <string>

#include "cte/services/calls/cte_web_service.h"

namespace tarvo::cte {

class TCTeStatusServico : public TCTeWebService {
 public:
  explicit TCTeStatusServico(TZarqCTe& owner);

  void Clear() override;
  std::string ClassName() const override { return "TCTeStatusServico"; }

  std::string versao;
  TkfnTipoAmbiente tpAmb = taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime dhRecbto;
  int TMed = 0;  // seconds
  DateTime dhRetorno;
  std::string xObs;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& cause) override;
};

}  // namespace tarvo::cte
