// TDistribuicaoDFe: the national environment's CT-e documents and events addressed to a CNPJ or CPF (by last NSU,
// by one NSU or by key); every document and event returned is written as a file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cte/services/calls/cte_web_service.h"
#include "foundation/messages/distribution.h"

namespace tarvo::cte {

class TDistribuicaoDFe : public TCTeWebService {
 public:
  explicit TDistribuicaoDFe(TZarqCTe& owner);

  void Clear() override;
  std::string ClassName() const override { return "TDistribuicaoDFe"; }

  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string chCTe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;  // the file names of the last reply's documents and events
  const TRetDistDFeInt& retDistDFeInt() const { return *ret_; }

  // The folder of a distributed item; empty for a schema that is not saved.
  std::string GerarPathDistribuicao(const TdocZipCollectionItem& item);

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string GerarMsgLog() override;
  std::string GerarMsgErro(const std::exception& cause) override;

 private:
  std::unique_ptr<TRetDistDFeInt> ret_;
};

}  // namespace tarvo::cte
