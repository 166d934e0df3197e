// TCTeEnvioWebService: sends an XML text that the caller built to the address and action the caller gives, and
// keeps the SOAP body of the answer in RetWS.
#pragma once

#include <string>

#include "cte/services/calls/cte_web_service.h"

namespace tarvo::cte {

class TCTeEnvioWebService : public TCTeWebService {
 public:
  using TCTeWebService::TCTeWebService;

  void Clear() override;
  std::string ClassName() const override { return "TCTeEnvioWebService"; }

  std::string XMLEnvio;
  std::string URLEnvio;
  std::string SoapActionEnvio;
  const std::string& Versao() const { return versao_; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override { URL = URLEnvio; }
  void DefinirDadosMsg() override;
  // Any answer is a success here.
  bool TratarResposta() override;
  std::string GerarMsgErro(const std::exception& cause) override;
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>" + versao_ + "</versaoDados>"; }

 private:
  std::string versao_;
};

}  // namespace tarvo::cte
