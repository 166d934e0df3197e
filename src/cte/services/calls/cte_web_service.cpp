#include "cte/services/calls/cte_web_service.h"

#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"

namespace tarvo::cte {

TCTeWebService::TCTeWebService(TZarqCTe& owner) : TDFeWebService(owner), owner_(owner) {
  layout_ = LayCTeStatusServico;
  HeaderElement = "cteCabecMsg";
  BodyElement = "cteDadosMsg";
}

void TCTeWebService::Clear() {
  TDFeWebService::Clear();
  status_ = stCTeIdle;
  owner_.SSL.UseCertificateHTTP = true;
}

void TCTeWebService::InicializarServico() {
  TDFeWebService::InicializarServico();
  owner_.SetStatus(status_);
}

void TCTeWebService::DefinirURL() {
  VersaoServico.clear();
  URL.clear();
  double versao = 0;
  owner_.LerServicoDeParams(layout_, versao, URL);
  VersaoServico = VersionText(versao);
}

void TCTeWebService::FinalizarServico() { owner_.SetStatus(stCTeIdle); }

std::string TCTeWebService::GerarVersaoDadosSoap() {
  if (VersaoServico.empty()) VersaoServico = owner_.LerVersaoDeParams(layout_);
  return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TCTeWebService::AplicarRegraCabecalho() { HeaderElement = VersaoDFConfig() == ve400 ? "" : "cteCabecMsg"; }

std::string TCTeWebService::UFDoAutorizador(int cuf) const {
  switch (Config().Geral.FormaEmissao) {
    case teSVCRS:
      return "SVC-RS";
    case teSVCSP:
      return "SVC-SP";
    default:
      return CUFtoUF(cuf);
  }
}

void TCTeWebService::LerServico(TModeloCTe modelo, const std::string& uf, TkfnTipoAmbiente amb, double versao) {
  VersaoServico.clear();
  URL.clear();
  owner_.TZarqDFe::LerServicoDeParams(ModeloCTeToPrefixo(modelo), uf, amb, LayOutToServico(layout_), versao, URL);
  VersaoServico = VersionText(versao);
}

TVersaoCTe TCTeWebService::VersaoDoLote(const TConhecimentos& conhecimentos) const {
  if (conhecimentos.Count() == 0) return VersaoDFConfig();
  bool ok = false;
  return DblToVersaoCTe(ok, conhecimentos[0].CTe().infCTe.versao);
}

void TCTeWebService::DefinirURLDocumento(TVersaoCTe versao_df, const TConhecimentos& conhecimentos, int& cuf,
                                         TkfnTipoAmbiente& amb) {
  TModeloCTe modelo = Config().Geral.ModeloDF();
  cuf = Config().WebServices.UFCodigo();
  if (conhecimentos.Count() > 0) {
    const TCTe& cte = conhecimentos[0].CTe();
    bool ok = false;
    modelo = StrToModeloCTe(ok, std::to_string(cte.ide.modelo));
    cuf = cte.ide.cUF;
    if (cte.ide.tpAmb != Config().WebServices.Ambiente) {
      throw EZarqCTeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
    }
  }
  amb = Config().WebServices.Ambiente;
  LerServico(modelo, UFDoAutorizador(cuf), amb, VersaoCTeToDbl(versao_df));
}

std::string DigitsForFileName(std::string_view text) { return OnlyNumber(text); }

std::string LogLines(std::initializer_list<std::pair<std::string_view, std::string>> lines) {
  std::string text;
  for (const auto& [label, value] : lines) {
    std::string line = ZarqStr(label);
    const std::size_t at = line.find("%s");
    if (at != std::string::npos) line.replace(at, 2, value);
    text += line + "\r\n";
  }
  return text;
}

std::string LogDate(DateTime value) { return value.IsZero() ? std::string() : FormatDateTimeBr(value); }

}  // namespace tarvo::cte
