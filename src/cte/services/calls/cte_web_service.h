// TCTeWebService: what every CT-e web-service call adds to the framework's call template - the CT-e SOAP elements,
// which service of the address table it is, the component's activity status while it runs, and the lookups.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "cte/document/codes.h"
#include "cte/document/service_names.h"
#include "cte/services/component.h"
#include "cte/services/configuration.h"
#include "cte/services/errors.h"
#include "framework/services/web_service.h"

namespace tarvo::cte {

class TCTeWebService : public TDFeWebService {
 public:
  explicit TCTeWebService(TZarqCTe& owner);

  TStatusZarqCTe Status() const { return status_; }
  TLayOutCTe Layout() const { return layout_; }

  void Clear() override;
  std::string ClassName() const override { return "TCTeWebService"; }

 protected:
  void InicializarServico() override;
  // The component's address of Layout, in its configured model, authoriser and environment.
  void DefinirURL() override;
  void FinalizarServico() override;
  std::string GerarVersaoDadosSoap() override;

  // A reply that is not the service's message (an HTML page, a cut text) is an error, not a refusal.
  void ExigirResposta(bool lida) const {
    if (!lida) throw UnreadableReply();
  }
  // "cteCabecMsg" before layout 4.00; from 4.00 the calls carry no SOAP header.
  void AplicarRegraCabecalho();
  // The address of a document service: model and state from the first loaded document (whose environment must be
  // the configured one), else from the configuration; "SVC-RS"/"SVC-SP" under those emission types.
  void DefinirURLDocumento(TVersaoCTe versao_df, const TConhecimentos& conhecimentos, int& cuf, TkfnTipoAmbiente& amb);
  // Looks `layout`'s service up in the section of `modelo` and `uf`, and sets URL and VersaoServico.
  void LerServico(TModeloCTe modelo, const std::string& uf, TkfnTipoAmbiente amb, double versao);
  // The layout of a batch: that of its first document, else the configured one.
  TVersaoCTe VersaoDoLote(const TConhecimentos& conhecimentos) const;
  // "SVC-RS" or "SVC-SP" under those emission types, else the state of `cuf`.
  std::string UFDoAutorizador(int cuf) const;

  TZarqCTe& Owner() const { return owner_; }
  TConfiguracoesCTe& Config() const { return owner_.Configuracoes; }
  TVersaoCTe VersaoDFConfig() const { return owner_.Configuracoes.Geral.VersaoDF; }

  void SetStatus(TStatusZarqCTe value) { status_ = value; }
  void SetLayout(TLayOutCTe value) { layout_ = value; }

 private:
  TZarqCTe& owner_;
  TStatusZarqCTe status_ = stCTeIdle;
  TLayOutCTe layout_ = LayCTeStatusServico;
};

// The only digits of a key, a receipt or an identifier that came from a reply: such a text may name a file.
std::string DigitsForFileName(std::string_view text);

// The log text of a reply: each label's "%s" replaced by its value, and every line ended by CR LF.
std::string LogLines(std::initializer_list<std::pair<std::string_view, std::string>> lines);

// A zero date shows as nothing in the log.
std::string LogDate(DateTime value);

}  // namespace tarvo::cte
