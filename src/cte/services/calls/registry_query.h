// TCTeConsultaCadastro: a state's taxpayer registry, by CNPJ, CPF or state registration. Its address comes from the
// CT-e table, but namespace, action and envelope are those of the NF-e registry service.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cte/services/calls/cte_web_service.h"
#include "foundation/messages/taxpayer_registry.h"

namespace tarvo::cte {

class TCTeConsultaCadastro : public TCTeWebService {
 public:
  explicit TCTeConsultaCadastro(TZarqCTe& owner);

  void Clear() override;
  std::string ClassName() const override { return "TCTeConsultaCadastro"; }

  // The last non-empty identifier set is the one asked for.
  void SetCNPJ(std::string_view value);
  void SetCPF(std::string_view value);
  void SetIE(std::string_view value);
  const std::string& CNPJ() const { return cnpj_; }
  const std::string& CPF() const { return cpf_; }
  const std::string& IE() const { return ie_; }

  std::string UF;  // empty: the configured state
  std::string versao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime DhCons;
  const TRetConsCad& RetConsCad() const { return *ret_cons_cad_; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  // With a fiscal integrator linked: the layout as "versaoDados" and the registry's method, "H" first in
  // homologation.
  void DefinirDadosIntegrador() override;
  void DefinirEnvelopeSoap() override;
  bool TratarResposta() override;
  void FinalizarServico() override;
  std::string GerarMsgLog() override;
  std::string GerarUFSoap() override;

 private:
  std::string old_body_element_;
  std::string cnpj_, cpf_, ie_;
  std::unique_ptr<TRetConsCad> ret_cons_cad_;
};

}  // namespace tarvo::cte
